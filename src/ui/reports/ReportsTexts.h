#pragma once

#include <QString>

// Texts of the report screens that the dictionary's built-in table does not hold (the names screen readers
// announce for the controls), in the interface languages: index 0 Czech, 1 Slovak, 2 English; any other Czech.
namespace ReportsTexts {

[[nodiscard]] QString GraphReload(int language);
[[nodiscard]] QString GraphZoom(int language, bool fitted);
[[nodiscard]] QString GraphShare(int language);
// The picture, announced by the graph's name.
[[nodiscard]] QString GraphPicture(int language, const QString& name);
[[nodiscard]] QString SettingsList(int language);
// A parameter row, announced by its caption and value.
[[nodiscard]] QString SettingsRow(int language, const QString& caption, const QString& value);
[[nodiscard]] QString AboutPicture(int language);
[[nodiscard]] QString AboutRequest(int language);

} // namespace ReportsTexts
