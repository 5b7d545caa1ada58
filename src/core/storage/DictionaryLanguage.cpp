/*
 * Maps language indexes to dictionary letters, and letters to columns of the built-in table.
 * German has a letter of its own but no column, so "G" falls to Czech.
 */
#include "storage/DictionaryLanguage.h"

using namespace Qt::StringLiterals;

namespace DictionaryLanguage {

QString LetterForIndex(int index)
{
    switch (index) {
    case Slovak:
        return u"S"_s;
    case English:
        return u"E"_s;
    case German:
        return u"G"_s;
    default:
        return u"H"_s;
    }
}

Column ColumnForLetter(const QString& letter)
{
    if (letter == u"S")
        return Column::Slovak;
    if (letter == u"E")
        return Column::English;
    return Column::Czech;
}

} // namespace DictionaryLanguage
