/*
 * Resolves where the data folder lives. Both well-known folders sit in the documents folder, or in
 * the home folder when the system reports none. The constructor turns any given path into an
 * absolute, cleaned one, so every file path built from it is stable.
 */
#include "storage/DataFolder.h"

#include "storage/StorageTexts.h"
#include "storage/TSettingsBlock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

QString DataFolder::DefaultPath()
{
    return QDir(documentsFolder()).filePath(u"TARVIKLens"_s);
}

QString DataFolder::DemoPath()
{
    return QDir(documentsFolder()).filePath(u"TARVIKLensDemo"_s);
}

// An empty path falls back to the default. A relative one is resolved against the current working
// directory, so "data/../x" becomes <cwd>/x.
DataFolder::DataFolder(const QString& path)
    : m_path(QDir::cleanPath(QFileInfo(path.isEmpty() ? DefaultPath() : path).absoluteFilePath()))
{
}

QString DataFolder::filePath(const QString& fileName) const
{
    return QDir(m_path).filePath(fileName);
}

QString DataFolder::settingsFile(const QString& programFilePath) const
{
    return SettingsFileName(m_path, programFilePath);
}

StorageStatus DataFolder::ensureExists() const
{
    // An existing folder succeeds without calling mkpath; mkpath also creates any missing parents.
    if (QFileInfo(m_path).isDir() || QDir().mkpath(m_path))
        return StorageStatus::Success();
    return StorageStatus::Failure(StorageTexts::FolderNotCreated(m_path));
}
