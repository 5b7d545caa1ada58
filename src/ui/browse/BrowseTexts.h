#pragma once

#include <QString>

// Texts of the browse screens that the dictionary's built-in table does not hold (the names screen readers
// announce for the controls), in the interface languages: index 0 Czech, 1 Slovak, 2 English; any other Czech.
namespace BrowseTexts {

[[nodiscard]] QString Reload(int language);
[[nodiscard]] QString Sort(int language);
[[nodiscard]] QString MultiSelect(int language);
[[nodiscard]] QString Actions(int language);
// The action button in multi-select mode, with the number of records ticked.
[[nodiscard]] QString ActionsTicked(int language, int count);
[[nodiscard]] QString Share(int language);
[[nodiscard]] QString Search(int language);
[[nodiscard]] QString BrowseList(int language);
[[nodiscard]] QString TransportList(int language);

// The record detail and its buttons.
[[nodiscard]] QString DetailList(int language);
[[nodiscard]] QString OpenLink(int language);
[[nodiscard]] QString WriteEmail(int language);
[[nodiscard]] QString Call(int language);
[[nodiscard]] QString LookUpCompany(int language);
[[nodiscard]] QString AddToCalendar(int language);
[[nodiscard]] QString ShareDocument(int language);
[[nodiscard]] QString SharePicture(int language);
// An entry announced as its caption and value.
[[nodiscard]] QString Entry(int language, const QString& caption, const QString& value);

// The sort screen and the select screen.
[[nodiscard]] QString SortList(int language);
[[nodiscard]] QString SortClear(int language);
[[nodiscard]] QString SortDone(int language);
// A row's direction button, as it stands.
[[nodiscard]] QString SortDirection(int language, const QString& caption, bool descending);
[[nodiscard]] QString SelectList(int language);

} // namespace BrowseTexts
