#pragma once

#include <QString>

// The interface languages: the index of the language choice list and the letter the dictionary loads by.
// 0 "H" Czech, 1 "S" Slovak, 2 "E" English, 3 "G" German (shown with the Czech texts); any other index "H".
namespace DictionaryLanguage {

inline constexpr int Czech = 0;
inline constexpr int Slovak = 1;
inline constexpr int English = 2;
inline constexpr int German = 3;

// The letter for a language index ("H" for an index outside the list).
[[nodiscard]] QString LetterForIndex(int index);

// The column of the built-in table a letter takes: "S" Slovak, "E" English, any other letter Czech.
enum class Column { Czech, Slovak, English };
[[nodiscard]] Column ColumnForLetter(const QString& letter);

} // namespace DictionaryLanguage
