/*
 * Holds a shared result table and a vector that maps 1-based record numbers to rows of that data,
 * so reading and local sorting never copy or move the data itself. Every accessor goes through
 * RowOf, so an out-of-range record or field gives the null value or an empty text instead of
 * failing. SortBy always restarts from the received order and then stable-sorts the mapping,
 * either by a numeric key (Booleans, dates, numbers) or by the collated rank of each row's text.
 * m_received stays true only until a sort runs on a valid field.
 */
#include "browse/TBrowseTable.h"

#include "protocol/DisplayText.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// Returned by reference for lookups outside the table, so it has static storage and outlives every
// caller.
const FieldValue NullValue;

// A value's place in an order by number, date or Boolean; nulls come first.
struct NumberKey
{
    bool present = false;
    double value = 0;
};

// Booleans become 0 or 1, dates their day count, and every other value goes through FloatAt. If
// FloatAt throws, the key is absent, as for a null.
NumberKey numberKey(const ResultTable& table, int row, int field)
{
    const FieldValue& v = table.value(row, field);
    if (IsNull(v))
        return {};
    if (const auto* b = std::get_if<bool>(&v))
        return {true, *b ? 1.0 : 0.0};
    if (const auto* t = std::get_if<TDateTime>(&v))
        return {true, t->days};
    try {
        return {true, table.FloatAt(row, field)};
    } catch (const std::exception&) {
        return {}; // a value that is not a number sorts with the nulls
    }
}

bool sortsByValue(TFieldType type)
{
    return IsNumericKind(type) || IsDateTimeKind(type) || type == TFieldType::ftTimeStamp
           || type == TFieldType::ftBoolean;
}

} // namespace

TBrowseTable::TBrowseTable(std::shared_ptr<const ResultTable> ATable) : m_table(std::move(ATable))
{
    ResetOrder();
}

const ResultTable& TBrowseTable::Data() const
{
    // Function-local static, so the returned reference stays valid when no table is shared.
    static const ResultTable empty;
    return m_table ? *m_table : empty;
}

int TBrowseTable::RowOf(int ARecNo) const
{
    // For example, record 3 reads m_order[2]. Record 0, negative numbers or anything above
    // RecordCount give -1.
    return ARecNo >= 1 && ARecNo <= RecordCount() ? m_order[std::size_t(ARecNo - 1)] : -1;
}

const FieldValue& TBrowseTable::Value(int ARecNo, int AField) const
{
    const int row = RowOf(ARecNo);
    return row >= 0 && AField >= 0 && AField < fieldCount() ? m_table->value(row, AField) : NullValue;
}

QString TBrowseTable::PlainText(int ARecNo, int AField) const
{
    const int row = RowOf(ARecNo);
    return row >= 0 && AField >= 0 && AField < fieldCount() ? m_table->PlainText(row, AField) : QString();
}

QString TBrowseTable::DisplayText(int ARecNo, int AField) const
{
    const int row = RowOf(ARecNo);
    return row >= 0 && AField >= 0 && AField < fieldCount() ? BrowseDisplayText(*m_table, row, AField) : QString();
}

void TBrowseTable::ResetOrder()
{
    // Identity mapping: with 3 rows the order becomes {0,1,2}.
    m_order.resize(std::size_t(m_table ? m_table->RecordCount() : 0));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_received = true;
}

void TBrowseTable::SortBy(int AField, bool AAscending, const QCollator& ACollator)
{
    // Resetting first lets the stable sorts below keep the received order among equal rows. An
    // invalid field or a missing table returns here, still in received order with m_received true.
    ResetOrder();
    if (!m_table || AField < 0 || AField >= fieldCount())
        return;
    const ResultTable& table = *m_table;
    const int rows = table.RecordCount();
    std::vector<int> rank(std::size_t(rows), 0);

    if (sortsByValue(table.field(AField).dataType)) {
        std::vector<NumberKey> keys(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            keys[std::size_t(row)] = numberKey(table, row, AField);
        const auto less = [&keys](int a, int b) {
            const NumberKey& x = keys[std::size_t(a)];
            const NumberKey& y = keys[std::size_t(b)];
            // An absent key sorts before a present one, and two absent keys compare equal. For
            // example, x absent and y present gives true; x present and y absent gives false.
            return x.present != y.present ? !x.present : x.present && x.value < y.value;
        };
        // Descending swaps the arguments instead of negating the result, so equal keys stay equal
        // and keep their received order. Nulls then come last.
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int a, int b) { return AAscending ? less(a, b) : less(b, a); });
        m_received = false;
        return;
    }

    // Browses repeat their texts (names, states, centres): each distinct text is collated once, and the rows
    // are then placed by the rank of their text, keeping their received order among equals.
    QHash<QString, int> distinctIndex;
    std::vector<QString> distinct;
    distinctIndex.reserve(std::min(rows, 4096));
    for (int row = 0; row < rows; ++row) {
        const FieldValue& v = table.value(row, AField);
        // A null is keyed as an empty QString, and QString treats null and empty as equal, so
        // nulls share a rank with empty texts.
        QString text = IsNull(v) ? QString() : table.PlainText(row, AField);
        auto found = distinctIndex.constFind(text);
        if (found == distinctIndex.cend()) {
            // Each new text gets the next index in first-seen order; distinct[i] holds the text
            // with index i.
            found = distinctIndex.insert(text, int(distinct.size()));
            distinct.push_back(std::move(text));
        }
        rank[std::size_t(row)] = *found;
    }
    std::vector<int> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    // With more than 64 distinct texts, a sort key is built once per text, which is cheaper than
    // collating on every comparison. Smaller sets are compared directly.
    if (distinct.size() > 64) {
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(distinct.size());
        for (const QString& text : distinct)
            sortKeys.push_back(ACollator.sortKey(text));
        std::sort(byText.begin(), byText.end(),
                  [&](int a, int b) { return sortKeys[std::size_t(a)].compare(sortKeys[std::size_t(b)]) < 0; });
    } else {
        std::sort(byText.begin(), byText.end(), [&](int a, int b) {
            return ACollator.compare(distinct[std::size_t(a)], distinct[std::size_t(b)]) < 0;
        });
    }
    std::vector<int> position(distinct.size());
    for (std::size_t i = 0; i < byText.size(); ++i)
        position[std::size_t(byText[i])] = AAscending ? int(i) : int(byText.size() - 1 - i);
    // Each row's rank changes from its distinct-text index to that text's sorted position.
    for (int& r : rank)
        r = position[std::size_t(r)];
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&rank](int a, int b) { return rank[std::size_t(a)] < rank[std::size_t(b)]; });
    m_received = false;
}
