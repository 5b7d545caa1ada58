#pragma once

#include "storage/TTarvikProfile.h"

#include <QString>

class TDictionaryTALNLang;

// What the profile screen holds, without its widgets: the checks of its OK button and the profile it builds.
struct TProfileForm
{
    qint32 EditedID = 0;       // 0 while a new profile is entered
    qint32 EditedPosition = 0; // Position of the edited profile, 0 for a new one
    QString Name;
    int IconIndex = 0;         // cmbProfileIcon: 0 profile, 1 database, 2 agenda, 3 datascope
    int LandingIndex = 0;      // cmbProfileLanding: 0 agendas, 1 reporting
    quint32 Color = TTarvikProfile::DefaultTileColor; // AARRGGBB
    QString Domain;
    QString UserName;
    QString Password;
    QString Host;
    QString Port;
    int ProtocolIndex = 0;     // cboProfileProtocol: 0 "-", 1 DataSnap, 2 REST
    QString HTTP = QStringLiteral("HTTP"); // the cboProfileHTTP entry
    QString Database;

    // The screen filled from a stored profile (the Edit command).
    [[nodiscard]] static TProfileForm FromProfile(const TTarvikProfile& profile);
};

// Ports a profile may name.
inline constexpr int MinPort = 1;
inline constexpr int MaxPort = 65535;

// The dictionary key of the first check that fails, in the screen's order: password, profile name, user name,
// server address, port filled in, port a number, port from 1 to 65535 (the last is a key of ProfileTexts, outside
// the dictionary's table). Empty when the form may be saved; domain and database may be empty.
[[nodiscard]] QString ProfileFormErrorKey(const TProfileForm& form);
// The text of that key in the dictionary's language; empty when the form may be saved.
[[nodiscard]] QString ProfileFormError(const TProfileForm& form, const TDictionaryTALNLang& dictionary);
// The profile the OK button stores (call only for a form without error).
[[nodiscard]] TTarvikProfile ProfileFromForm(const TProfileForm& form);

// "#" and the eight upper-case hex digits AARRGGBB.
[[nodiscard]] QString ProfileColorText(quint32 argb);
// The colour of a stored Color text: the default tile colour when it is empty or no "#AARRGGBB".
[[nodiscard]] quint32 ProfileColorValue(const QString& stored);
