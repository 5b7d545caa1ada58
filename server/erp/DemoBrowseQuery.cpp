/*
 * Works on row indexes of a ResultTable. MatchRows picks the rows, SortRows orders them by the
 * terms that ParseOrderBy built from the same table's field indexes, and SelectRows copies them
 * into a new table. Text is matched and sorted through DemoNames::SearchKey. The keys are either
 * prepared per row by the caller or computed here from the table.
 */
#include "erp/DemoBrowseQuery.h"

#include "erp/DemoNames.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DemoBrowseQuery {

// Example: "F.Nazev desc, F.Mesto" gives a descending term for the field whose imported constraint
// is F.Nazev, then an ascending one for F.Mesto. An empty term, such as the one after a trailing
// comma, is an error. After an error, `terms` may still hold the terms parsed before it.
std::optional<QString> ParseOrderBy(const ResultTable& table, const QString& orderBy, std::vector<OrderTerm>& terms)
{
    terms.clear();
    if (orderBy.trimmed().isEmpty())
        return std::nullopt;
    for (const QString& term : orderBy.split(u',')) {
        const QStringList parts = term.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.size() > 2)
            return u"Neplatné řazení „%1“."_s.arg(term);
        int field = -1;
        // When several fields share one constraint, the first of them is taken.
        for (int f = 0; f < table.fieldCount(); ++f) {
            if (table.field(f).importedConstraint.compare(parts[0], Qt::CaseInsensitive) == 0) {
                field = f;
                break;
            }
        }
        if (field < 0)
            return u"Přehled nemá sloupec „%1“ pro řazení."_s.arg(parts[0]);
        bool descending = false;
        if (parts.size() == 2) {
            if (parts[1].compare(u"DESC"_s, Qt::CaseInsensitive) == 0)
                descending = true;
            else if (parts[1].compare(u"ASC"_s, Qt::CaseInsensitive) != 0)
                return u"Neplatný směr řazení „%1“ (ASC nebo DESC)."_s.arg(parts[1]);
        }
        terms.push_back({field, descending});
    }
    return std::nullopt;
}

// A row matches when its key contains every word anywhere as a substring, so words need not be
// whole or in order.
std::vector<int> MatchRows(const ResultTable& table, const std::vector<QString>* keys, const QString& where)
{
    const QStringList words = DemoNames::SearchKey(where).split(u' ', Qt::SkipEmptyParts);
    std::vector<int> rows;
    rows.reserve(std::size_t(table.RecordCount()));
    // With no words, every row matches, in table order.
    if (words.isEmpty()) {
        for (int row = 0; row < table.RecordCount(); ++row)
            rows.push_back(row);
        return rows;
    }
    std::vector<int> textFields;
    // Without prepared keys, only visible string and memo fields are searched.
    if (!keys) {
        for (int f = 0; f < table.fieldCount(); ++f) {
            const ResultField& field = table.field(f);
            if (!field.isHidden() && (field.dataType == TFieldType::ftString || field.dataType == TFieldType::ftMemo))
                textFields.push_back(f);
        }
    }
    for (int row = 0; row < table.RecordCount(); ++row) {
        QString computed;
        if (!keys) {
            for (int f : textFields) {
                const QString value = table.PlainText(row, f);
                // A value that has an entry in the field's value map is searched by its mapped
                // text, not by its stored code.
                computed += table.field(f).valueMap.value(value, value) + u'\n';
            }
            computed = DemoNames::SearchKey(computed);
        }
        // Prepared keys are indexed by row number, so `keys` needs an entry for every record of
        // the table.
        const QString& key = keys ? (*keys)[std::size_t(row)] : computed;
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) { return key.contains(w); });
        if (all)
            rows.push_back(row);
    }
    return rows;
}

namespace {

// Orders two values of one field: nulls first, then by the value's kind.
int CompareValues(const FieldValue& a, const FieldValue& b)
{
    // Values of different kinds order by their variant index, which puts the null alternative
    // (index 0) before any value.
    if (a.index() != b.index())
        return a.index() < b.index() ? -1 : 1;
    switch (a.index()) {
    case 0: return 0;
    case 1: return std::get<QString>(a).compare(std::get<QString>(b));
    case 2: {
        const qint64 x = std::get<qint64>(a), y = std::get<qint64>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3: {
        const double x = std::get<double>(a), y = std::get<double>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // false sorts before true.
    case 4: return int(std::get<bool>(a)) - int(std::get<bool>(b));
    case 5: {
        const double x = std::get<TDateTime>(a).days, y = std::get<TDateTime>(b).days;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        // Binary values compare by length only.
        const qsizetype x = std::get<QByteArray>(a).size(), y = std::get<QByteArray>(b).size();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

} // namespace

QString SortKey(const QString& text) { return DemoNames::SearchKey(text); }

bool SortsAsText(TFieldType type) { return type == TFieldType::ftString || type == TFieldType::ftMemo; }

void SortRows(const ResultTable& table, std::vector<int>& rows, const std::vector<OrderTerm>& terms,
              const std::vector<std::vector<QString>>* sortKeys)
{
    // With no terms, the rows keep the order MatchRows gave them.
    if (terms.empty())
        return;
    std::vector<std::vector<QString>> computed(terms.size());
    std::vector<const std::vector<QString>*> textKeys(terms.size(), nullptr);
    for (std::size_t t = 0; t < terms.size(); ++t) {
        const int field = terms[t].field;
        // Non-text fields get no key and sort by their values alone.
        if (!SortsAsText(table.field(field).dataType))
            continue;
        // Prepared keys are used for a field only when they hold one key per record. Otherwise
        // keys are computed just for the rows being sorted, in a vector sized to the whole table,
        // so both kinds are indexed by row number.
        if (sortKeys && std::size_t(field) < sortKeys->size() && (*sortKeys)[std::size_t(field)].size() == std::size_t(table.RecordCount())) {
            textKeys[t] = &(*sortKeys)[std::size_t(field)];
            continue;
        }
        computed[t].resize(std::size_t(table.RecordCount()));
        for (int row : rows)
            computed[t][std::size_t(row)] = SortKey(table.PlainText(row, field));
        textKeys[t] = &computed[t];
    }
    // stable_sort keeps rows that tie on every term in the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (std::size_t t = 0; t < terms.size(); ++t) {
            int order = 0;
            if (textKeys[t])
                order = (*textKeys[t])[std::size_t(a)].compare((*textKeys[t])[std::size_t(b)]);
            if (order == 0)
                order = CompareValues(table.value(a, terms[t].field), table.value(b, terms[t].field));
            if (order != 0)
                return terms[t].descending ? order > 0 : order < 0;
        }
        return false;
    });
}

std::shared_ptr<ResultTable> SelectRows(const ResultTable& table, const std::vector<int>& rows)
{
    // The new table takes the fields of `table`. A row listed twice is copied twice.
    auto selected = std::make_shared<ResultTable>(table.fields());
    selected->reserveRows(int(rows.size()));
    for (int row : rows) {
        selected->appendRow();
        const int target = selected->RecordCount() - 1;
        for (int f = 0; f < table.fieldCount(); ++f)
            selected->setValue(target, f, table.value(row, f));
    }
    selected->First();
    return selected;
}

} // namespace DemoBrowseQuery
