/*
 * Stores raw icon bytes as one file per icon in a folder. Each file name comes from the database
 * name and icon ID, with anything unsafe in a file name percent-escaped. Writes go through
 * QSaveFile, so a failed write leaves the previous file in place, and reads stop one byte past the
 * size limit.
 */
#include "storage/IconCache.h"

#include "storage/StorageTexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Control characters, DEL and the listed path, wildcard and quote characters are unsafe. The
// percent sign is escaped too, so escaped and plain names can't collide: a literal "%2F" in a name
// becomes "%252F".
bool unsafeInFileName(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    return QStringView(u"/\\:*?\"<>|%").contains(c);
}

void appendEscaped(QString& name, const QString& part)
{
    for (const QChar c : part) {
        if (!unsafeInFileName(c)) {
            name += c;
            continue;
        }
        // Every unsafe character is ASCII, so one byte says it all.
        name += u'%';
        // The hex is upper-cased and padded to two digits, so a tab (0x09) becomes "%09" and a
        // slash becomes "%2F".
        name += QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    }
}

} // namespace

TIconCache::TIconCache(QString folder) : m_folder(std::move(folder)) {}

QString TIconCache::FileName(const QString& databaseName, const QString& iconId)
{
    QString name = u"LensIcon"_s;
    appendEscaped(name, databaseName);
    appendEscaped(name, iconId);
    name += u".png"_s;
    return name;
}

QString TIconCache::FilePath(const QString& databaseName, const QString& iconId) const
{
    return QDir(m_folder).filePath(FileName(databaseName, iconId));
}

std::optional<QByteArray> TIconCache::Read(const QString& databaseName, const QString& iconId) const
{
    QFile file(FilePath(databaseName, iconId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than allowed tells an oversized file from one of exactly the limit.
    QByteArray bytes = file.read(MaxIconBytes + 1);
    // An empty file is treated like a missing one.
    if (file.error() != QFileDevice::NoError || bytes.isEmpty() || bytes.size() > MaxIconBytes)
        return std::nullopt;
    return bytes;
}

StorageStatus TIconCache::Write(const QString& databaseName, const QString& iconId, const QByteArray& bytes) const
{
    const QString path = FilePath(databaseName, iconId);
    // The size is checked before the save file is opened, so the existing icon file is left
    // untouched.
    if (bytes.size() > MaxIconBytes)
        return StorageStatus::Failure(StorageTexts::FileUnwritable(QDir::toNativeSeparators(path),
                                                                   StorageTexts::ReasonTextTooLarge()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return StorageStatus::Failure(StorageTexts::FileUnwritable(QDir::toNativeSeparators(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return StorageStatus::Failure(StorageTexts::FileUnwritable(QDir::toNativeSeparators(path), file.errorString()));
    return StorageStatus::Success();
}
