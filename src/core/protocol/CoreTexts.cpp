/*
 * Holds one shared lookup behind a read-write lock: SetLookup swaps it under the write lock, and
 * Text reads it under the read lock, giving the fallback when none is set or it returns an empty
 * text.
 */
#include "protocol/CoreTexts.h"

#include <QReadWriteLock>

namespace CoreTexts {
namespace {
QReadWriteLock& lock()
{
    static QReadWriteLock instance;
    return instance;
}
Lookup& lookup()
{
    static Lookup instance;
    return instance;
}
} // namespace

void SetLookup(Lookup newLookup)
{
    QWriteLocker locker(&lock());
    lookup() = std::move(newLookup);
}

QString Text(const QString& key, const QString& fallback)
{
    QReadLocker locker(&lock());
    if (!lookup())
        return fallback;
    const QString text = lookup()(key);
    return text.isEmpty() ? fallback : text;
}

} // namespace CoreTexts
