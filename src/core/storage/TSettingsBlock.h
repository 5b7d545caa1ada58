#pragma once

#include "storage/StorageStatus.h"

#include <QByteArray>
#include <QString>

// The settings of the main form, saved as one JSON object in the form's state block. Pure data: the main window
// applies them to its choice lists and the session's connection, and builds them back from the current state.
struct TSettingsBlock
{
    // Number of entries of each choice list; an index outside 0..count-1 reads as the key's default.
    static constexpr int PocSlDatascopyCount = 4;   // "1" … "4" tile columns
    static constexpr int DefaultLanguageCount = 4;  // Czech, Slovak, English, German
    static constexpr int ColorSchemeCount = 2;      // "Standard", "Standard+"
    static constexpr int MaxBrowseItemsCount = 7;   // "100" … "500", "10", "20000"
    static constexpr int ColumnWidthCount = 2;      // header included / excluded

    QString Hash;                          // the session hash at the last save
    int PocSlDatascopy = 1;                // tile lists get index + 1 columns
    int DefaultLanguage = 0;               // interface language index (DictionaryLanguage.h)
    int ColorScheme = 1;                   // "Standard+"
    int MaxBrowseItems = 4;                // "500"
    QString VerzeBirch;                    // server version of the last translation check
    QString UzivJazykDB = QStringLiteral("ne"); // server user language of the last translation check
    int ColumnWidth = 0;                   // header included
    // The limits of every server call, in seconds: the longest nothing may move (idle), and the longest a whole
    // call may take, enough for a 20,000-row browse on a slow line.
    static constexpr int MinCallSeconds = 1;
    static constexpr int MaxCallSeconds = 24 * 60 * 60;
    int IdleTimeout = 30;
    int CallDeadline = 10 * 60;
    // The host of the business register that company numbers are looked up in; empty for the public one. Written
    // only when set, so a block without it reads as it always did.
    QString RegisterHost;

    // The browse limit for a MaxBrowseItems index (100 for an index outside the list).
    [[nodiscard]] static int BrowseLimitForIndex(int index);

    // Compact JSON, members in the order "Hash", "PocSlDatascopy", "DefaultLanguage", "ColorScheme",
    // "MaxBrowseItems", "VerzeBirch", "UzivJazykDB", "ColumnWidth", "IdleTimeout", "CallDeadline" and, when set,
    // "RegisterHost"; every value a string, indexes and seconds as decimal text. A register host that is no bare
    // host name (with an optional port) reads as unset.
    [[nodiscard]] QString ToJson() const;
    // Reads key by key: each value goes through UnescapeValue and is converted on its own; a missing member, a
    // value that is not a string or does not convert, an index outside its list and seconds outside
    // MinCallSeconds..MaxCallSeconds give that key's default.
    // Text that is not a JSON object gives every default.
    [[nodiscard]] static TSettingsBlock FromJson(const QString& json);

    friend bool operator==(const TSettingsBlock&, const TSettingsBlock&) = default;
};

// "~" + the program file's name without extension + "_FM_TFormMain_FormMain.TMP", in dataFolder.
[[nodiscard]] QString SettingsFileName(const QString& dataFolder, const QString& programFilePath);

// What start-up reads from the settings file.
struct TSettingsLoad
{
    TSettingsBlock settings;
    // True when no block was saved (missing file or an empty block): every key has its default.
    bool FirstLaunch = true;
    // Why a saved block could not be read (the defaults are used then); empty otherwise.
    QString error;
};

// Reads the settings file: 7-bit length prefix and UTF-8 JSON.
[[nodiscard]] TSettingsLoad ReadSettingsFile(const QString& path);
// Writes the settings file whole, replacing the old one atomically.
[[nodiscard]] StorageStatus WriteSettingsFile(const QString& path, const TSettingsBlock& settings);
