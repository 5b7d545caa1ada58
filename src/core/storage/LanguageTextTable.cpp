/*
 * Looks up texts by key in small language tables with a linear search. ForLanguage picks a column
 * by the letter, and Text hands the Czech column to CoreTexts as the fallback for the lookup
 * hooked in there.
 */
#include "storage/LanguageTextTable.h"

#include "protocol/CoreTexts.h"
#include "storage/DictionaryLanguage.h"

namespace LanguageTextTable {

const LanguageTextRow* Find(std::span<const LanguageTextRow> rows, QStringView key)
{
    for (const LanguageTextRow& row : rows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

QString ForLanguage(std::span<const LanguageTextRow> rows, const QString& key, const QString& letter)
{
    const LanguageTextRow* row = Find(rows, key);
    if (!row)
        return {};
    switch (DictionaryLanguage::ColumnForLetter(letter)) {
    case DictionaryLanguage::Column::Slovak:
        return row->slovak.toString();
    case DictionaryLanguage::Column::English:
        return row->english.toString();
    case DictionaryLanguage::Column::Czech:
        break;
    }
    // Czech is both the column for "H" and the one for any unknown letter.
    return row->czech.toString();
}

QString Text(std::span<const LanguageTextRow> rows, QStringView key)
{
    const LanguageTextRow* row = Find(rows, key);
    return CoreTexts::Text(key.toString(), row ? row->czech.toString() : QString());
}

} // namespace LanguageTextTable
