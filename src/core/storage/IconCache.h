#pragma once

#include "storage/StorageStatus.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The icon files of the data folder: one "LensIcon<database><id>.png" file per icon the server gave, holding the
// bytes of its answer as received. Files are written whole and replaced atomically; reading never takes more than
// MaxIconBytes into memory. Whether the bytes are a usable picture is the caller's question (no image code here).
class TIconCache final
{
public:
    // No icon is this big; a larger file or answer is treated as damaged.
    static constexpr qint64 MaxIconBytes = qint64(4) << 20;

    explicit TIconCache(QString folder);

    // "LensIcon" + database name + id + ".png", run together. Characters that cannot stand in a file name (path
    // separators, wildcards, control characters, and the percent sign used for the escape) become %XX, so a name
    // from the server can never point outside the folder; ordinary names are used exactly as they are.
    [[nodiscard]] static QString FileName(const QString& databaseName, const QString& iconId);
    [[nodiscard]] QString FilePath(const QString& databaseName, const QString& iconId) const;
    [[nodiscard]] const QString& Folder() const { return m_folder; }

    // The bytes of a cached icon; nothing when the file is missing, empty, unreadable or too large.
    [[nodiscard]] std::optional<QByteArray> Read(const QString& databaseName, const QString& iconId) const;
    // Creates or replaces the icon's file with these bytes (oversized bytes are refused, the old file stays).
    [[nodiscard]] StorageStatus Write(const QString& databaseName, const QString& iconId,
                                      const QByteArray& bytes) const;

private:
    QString m_folder;
};
