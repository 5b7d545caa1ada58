#pragma once

#include <QString>
#include <QStringView>

// Texts of the window and its screens that are not in the dictionary's built-in table (so the table keeps exactly
// its keys); each carries its Czech, Slovak and English text and is looked up after the dictionary.
namespace ScreenTexts {

inline constexpr QStringView MenuHint = u"xLensShellMenuHint";
inline constexpr QStringView NotAvailable = u"xLensShellNotAvailable";
inline constexpr QStringView GuideOpenFailed = u"xLensShellGuideOpenFailed";
// The loading overlay's button that gives up a long call, and the message the call leaves.
inline constexpr QStringView CancelCall = u"xLensShellCancelCall";
inline constexpr QStringView CallCancelled = u"xLensShellCallCancelled";
// The settings file could not be read and the defaults took its place; %1 is the copy kept aside.
inline constexpr QStringView SettingsReset = u"xLensShellSettingsReset";
// As SettingsReset, when no copy could be kept.
inline constexpr QStringView SettingsResetNotKept = u"xLensShellSettingsResetNotKept";
inline constexpr QStringView LinkOpenFailed = u"xLensShellLinkOpenFailed";
inline constexpr QStringView FileOpenFailed = u"xLensShellFileOpenFailed";
inline constexpr QStringView FileWriteFailed = u"xLensShellFileWriteFailed";
inline constexpr QStringView ShareQuestion = u"xLensShellShareQuestion";
inline constexpr QStringView ShareSave = u"xLensShellShareSave";
inline constexpr QStringView ShareOpen = u"xLensShellShareOpen";
inline constexpr QStringView PictureUnreadable = u"xLensShellPictureUnreadable";
inline constexpr QStringView DocumentUnreadable = u"xLensShellDocumentUnreadable";

// The text of such a key in the column of a language letter ("S" Slovak, "E" English, any other Czech); empty
// for any other key.
[[nodiscard]] QString ForLanguage(QStringView key, const QString& letter);

} // namespace ScreenTexts
