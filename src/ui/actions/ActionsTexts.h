#pragma once

#include <QString>

// Texts of the action drawers and the parameter editor that the dictionary's built-in table does not hold
// (names that screen readers announce, and the editor's own messages), in the interface languages: index 0
// Czech, 1 Slovak, 2 English; any other Czech.
namespace ActionsTexts {

// The editor's confirming button, named by the server's caption of it.
[[nodiscard]] QString SendButton(int language, const QString& caption);
[[nodiscard]] QString EditorList(int language);
[[nodiscard]] QString EditorToolbar(int language);
// The buttons beside a field: the picture file, the choice list, the calendar.
[[nodiscard]] QString ChoosePicture(int language, const QString& caption);
[[nodiscard]] QString ChooseFromList(int language, const QString& caption);
[[nodiscard]] QString PickDate(int language, const QString& caption);
// The two halves of a date-time field.
[[nodiscard]] QString DatePart(int language, const QString& caption);
[[nodiscard]] QString TimePart(int language, const QString& caption);
// A row of text only (a note, an unsupported item), announced as its caption and text.
[[nodiscard]] QString Note(int language, const QString& caption, const QString& text);
[[nodiscard]] QString PictureDialogTitle(int language);
// A picture file that cannot be used: it does not decode, or it is larger than the editor takes.
[[nodiscard]] QString PictureUnreadable(int language, const QString& file);
[[nodiscard]] QString PictureTooLarge(int language, const QString& file);
// A record of the browse without an integer key ("ID"), which an action cannot be sent for.
[[nodiscard]] QString RecordWithoutKey(int language);
// An editor answered with another editor, which is not shown ("Editor: %s").
[[nodiscard]] QString EditorInEditor(const QString& caption);

} // namespace ActionsTexts
