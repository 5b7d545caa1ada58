#pragma once

#include <QString>
#include <QStringView>

#include <span>

// One text kept outside the dictionary's table, in the three interface languages.
struct LanguageTextRow
{
    QStringView key;
    QStringView czech;
    QStringView slovak;
    QStringView english;
};

namespace LanguageTextTable {

// The row of this key; null when the table has none.
[[nodiscard]] const LanguageTextRow* Find(std::span<const LanguageTextRow> rows, QStringView key);
// The text of this key in the language of the letter ("H", "S", "E"...); empty when the table has no such key.
[[nodiscard]] QString ForLanguage(std::span<const LanguageTextRow> rows, const QString& key, const QString& letter);
// The text of this key as the core texts give it (the dictionary's language once it is hooked in), with the
// Czech text of the table as the fallback.
[[nodiscard]] QString Text(std::span<const LanguageTextRow> rows, QStringView key);

} // namespace LanguageTextTable
