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

} // namespace BrowseTexts
