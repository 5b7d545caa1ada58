#pragma once

#include "storage/StorageStatus.h"

#include <QString>

// The per-user folder that holds profiles.dat, hlasky.dat, the settings file and cached icons. The default is
// "TARVIKLens" in the user's documents folder; --data-dir and the demo give another one.
class DataFolder final
{
public:
    // <documents>/TARVIKLens (the home folder stands in when the system names no documents folder).
    [[nodiscard]] static QString DefaultPath();
    // <documents>/TARVIKLensDemo: the demo never touches the user's real profiles.
    [[nodiscard]] static QString DemoPath();

    explicit DataFolder(const QString& path = DefaultPath());

    // Absolute, cleaned path of the folder.
    [[nodiscard]] const QString& path() const { return m_path; }
    // A file inside the folder.
    [[nodiscard]] QString filePath(const QString& fileName) const;

    [[nodiscard]] QString profilesFile() const { return filePath(QStringLiteral("profiles.dat")); }
    [[nodiscard]] QString dictionaryFile() const { return filePath(QStringLiteral("hlasky.dat")); }
    // The settings block file for the program at programFilePath (see SettingsFileName in TSettingsBlock.h).
    [[nodiscard]] QString settingsFile(const QString& programFilePath) const;

    // Creates the folder (and its parents) when missing. Start-up goes on after a failure: the files in it then
    // fail on their own with clear messages, so the status is only for reporting.
    [[nodiscard]] StorageStatus ensureExists() const;

private:
    QString m_path;
};
