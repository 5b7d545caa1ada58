/*
 * QSaveFile writes to a temporary file and replaces the target only on commit. A short write
 * cancels, so the target is left as it was, and every failure returns the reason with the path.
 */
#include "StreamSaver.h"

#include <QSaveFile>

std::optional<QString> SaveStream(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}
