/*
 * Holds a decoded table as one flat, row-major vector of variant cells, together with its field
 * descriptions, a lower-cased name index and a cursor on the current row. Fields are found by name
 * without regard to case. Rows are added with appendRow, which also moves the cursor, and SetRecNo
 * moves the cursor by 1-based number. The As… readers use the cursor's row and the …At readers
 * take an explicit row; each converts the stored kind of value, parses text in the wire formats,
 * and throws KorvexError when a value cannot be converted.
 */
#include "protocol/ResultTable.h"

#include "protocol/KorvexError.h"
#include "protocol/RegionalFormats.h"

#include <cmath>
#include <unordered_set>

// Names are indexed lower-cased. If two names differ only in case, the later field replaces the
// earlier one in the index.
ResultTable::ResultTable(std::vector<ResultField> fields) : m_fields(std::move(fields))
{
    m_fieldIndex.reserve(qsizetype(m_fields.size()));
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fieldIndex.insert(m_fields[std::size_t(i)].name.toLower(), i);
}

// Lower-cases the requested name to match the index, and returns -1 when no field has it.
int ResultTable::FindField(QStringView name) const
{
    return m_fieldIndex.value(name.toString().toLower(), -1);
}

// Like FindField, but a missing field throws instead of returning -1.
int ResultTable::FieldByName(QStringView name) const
{
    const int index = FindField(name);
    if (index < 0)
        throw KorvexError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

// Grows the flat cell vector by one row of default cells and puts the cursor on it. With 3 fields
// and 2 rows, the vector goes from 6 to 9 cells and the cursor moves to 2.
void ResultTable::appendRow()
{
    m_cells.resize(m_cells.size() + m_fields.size());
    m_cursor = RecordCount() - 1;
}

// Record numbers are 1-based. A number outside 1..RecordCount returns false and leaves the cursor
// where it was.
bool ResultTable::SetRecNo(int recNo)
{
    if (recNo < 1 || recNo > RecordCount())
        return false;
    m_cursor = recNo - 1;
    return true;
}

// A cursor past the end is clamped to the last row, so cursor 5 in a 3-row table reads row 2; an
// empty table throws.
int ResultTable::cursorRow() const
{
    if (RecordCount() == 0)
        throw KorvexError(QStringLiteral("The table has no rows."));
    return m_cursor < RecordCount() ? m_cursor : RecordCount() - 1;
}

qint64 ResultTable::AsInteger(int field) const
{
    const FieldValue& v = current(field);
    if (const auto* i = std::get_if<qint64>(&v))
        return *i;
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (const auto* d = std::get_if<double>(&v))
        return std::llround(*d);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (const auto* s = std::get_if<QString>(&v)) {
        // Empty text reads as 0; any other text must parse as a wire-format integer or the read
        // throws.
        if (s->isEmpty())
            return 0;
        if (const auto parsed = RegionalFormats::ParseWireInteger(s->toStdString()))
            return *parsed;
        throw KorvexError(QStringLiteral("'%1' is not a valid integer value").arg(*s));
    }
    if (IsNull(field))
        return 0;
    throw KorvexError(QStringLiteral("Field '%1' cannot be read as an integer").arg(m_fields[std::size_t(field)].name));
}

double ResultTable::AsFloat(int field) const
{
    return FloatAt(cursorRow(), field);
}

double ResultTable::FloatAt(int row, int field) const
{
    const FieldValue& v = value(row, field);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<qint64>(&v))
        return double(*i);
    // A date and time reads as its day count.
    if (const auto* t = std::get_if<TDateTime>(&v))
        return t->days;
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->isEmpty())
            return 0;
        if (const auto parsed = RegionalFormats::ParseWireFloat(s->toStdString()))
            return *parsed;
        throw KorvexError(QStringLiteral("'%1' is not a valid floating point value").arg(*s));
    }
    if (::IsNull(v))
        return 0;
    throw KorvexError(QStringLiteral("Field '%1' cannot be read as a number").arg(m_fields[std::size_t(field)].name));
}

bool ResultTable::AsBoolean(int field) const
{
    const FieldValue& v = current(field);
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<qint64>(&v))
        return *i != 0;
    // Text that does not parse as a wire boolean reads as false, as does any kind not handled
    // above, such as a double or a null.
    if (const auto* s = std::get_if<QString>(&v))
        return RegionalFormats::ParseWireBoolean(s->toStdString()).value_or(false);
    return false;
}

TDateTime ResultTable::AsDateTime(int field) const
{
    return DateTimeAt(cursorRow(), field);
}

TDateTime ResultTable::DateTimeAt(int row, int field) const
{
    const FieldValue& v = value(row, field);
    if (const auto* t = std::get_if<TDateTime>(&v))
        return *t;
    if (const auto* d = std::get_if<double>(&v))
        return TDateTime{*d};
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->isEmpty())
            return {};
        if (const auto parsed = RegionalFormats::ParseWireDateTime(s->toStdString(), TFieldType::ftDateTime))
            return *parsed;
        throw KorvexError(QStringLiteral("'%1' is not a valid date and time").arg(*s));
    }
    // Empty text and any kind not handled above, integers included, give a default TDateTime.
    return {};
}

// Bytes come back as stored, text as its UTF-8 encoding, and anything else as an empty array.
QByteArray ResultTable::AsBytes(int field) const
{
    const FieldValue& v = current(field);
    if (const auto* b = std::get_if<QByteArray>(&v))
        return *b;
    if (const auto* s = std::get_if<QString>(&v))
        return s->toUtf8();
    return {};
}

QString ResultTable::PlainText(int row, int field) const
{
    const FieldValue& v = value(row, field);
    // The cases follow the order of FieldValue's alternatives, so reordering that variant changes
    // this mapping. A byte array, the last case, is written out as base64.
    switch (v.index()) {
    case 0: return QString();
    case 1: return std::get<QString>(v);
    case 2: return QString::number(std::get<qint64>(v));
    case 3: return RegionalFormats::WireFloatText(std::get<double>(v));
    case 4: return std::get<bool>(v) ? QStringLiteral("True") : QStringLiteral("False");
    case 5: return RegionalFormats::WireDateTimeText(std::get<TDateTime>(v), m_fields[std::size_t(field)].dataType);
    default: return QString::fromLatin1(std::get<QByteArray>(v).toBase64());
    }
}

// Estimates the memory the table holds: the cell array, each text or byte block counted once, and
// the field descriptions. Text counts 2 bytes per character of capacity plus 32 bytes of block
// overhead, so two cells sharing text of capacity 10 add 52 bytes once.
std::size_t ResultTable::memoryUsage() const
{
    std::size_t bytes = sizeof(*this) + m_cells.capacity() * sizeof(FieldValue);
    constexpr std::size_t heapBlockOverhead = 16 + 16; // array header and allocator bookkeeping
    std::unordered_set<const void*> counted;            // cells that share a text hold it once
    for (const FieldValue& v : m_cells) {
        if (const auto* s = std::get_if<QString>(&v); s && s->capacity() > 0 && counted.insert(s->constData()).second)
            bytes += heapBlockOverhead + std::size_t(s->capacity()) * 2;
        else if (const auto* b = std::get_if<QByteArray>(&v); b && b->capacity() > 0 && counted.insert(b->constData()).second)
            bytes += heapBlockOverhead + std::size_t(b->capacity());
    }
    for (const ResultField& f : m_fields)
        bytes += sizeof(f) + std::size_t(f.name.size() + f.displayLabel.size() + f.displayFormat.size()) * 2;
    return bytes;
}
