#pragma once

#include "protocol/FieldType.h"
#include "protocol/FieldValue.h"

#include <QHash>
#include <QString>

#include <string>
#include <vector>

// One column of a dataset table: its definition and the display properties its cells deliver.
struct ResultField
{
    QString name;
    TFieldType dataType = TFieldType::ftUnknown;
    int size = 0;
    bool required = false;
    TFieldAttributes attributes = 0;
    QString displayLabel;
    int displayWidth = 0;
    bool visible = false;
    QString displayFormat;
    QString importedConstraint;
    // Key text to display text, from the field's "Conversion" list; empty when the field has none.
    QHash<QString, QString> valueMap;

    [[nodiscard]] bool isHidden() const { return (attributes & faHiddenCol) != 0; }
};

// The in-memory table of a dataset answer: typed fields, rows of values and a cursor with a 1-based row number.
// Values are stored typed; the plain text of a value is the text the server would send for it.
class ResultTable final
{
public:
    ResultTable() = default;
    explicit ResultTable(std::vector<ResultField> fields);

    // Fields
    [[nodiscard]] int fieldCount() const { return int(m_fields.size()); }
    [[nodiscard]] const ResultField& field(int index) const { return m_fields[std::size_t(index)]; }
    [[nodiscard]] ResultField& field(int index) { return m_fields[std::size_t(index)]; }
    [[nodiscard]] const std::vector<ResultField>& fields() const { return m_fields; }
    // Index of the field with this name, compared without regard to case; -1 when there is none.
    [[nodiscard]] int FindField(QStringView name) const;
    // As FindField, but a missing field is a failure naming it.
    [[nodiscard]] int FieldByName(QStringView name) const;

    // Rows, in order; every row holds one value per field.
    [[nodiscard]] int RecordCount() const { return m_fields.empty() ? 0 : int(m_cells.size() / m_fields.size()); }
    void reserveRows(int rows) { m_cells.reserve(std::size_t(rows) * m_fields.size()); }
    // Appends a row of nulls and moves the cursor onto it.
    void appendRow();
    [[nodiscard]] const FieldValue& value(int row, int field) const { return m_cells[cellIndex(row, field)]; }
    [[nodiscard]] FieldValue& value(int row, int field) { return m_cells[cellIndex(row, field)]; }
    void setValue(int row, int field, FieldValue value) { m_cells[cellIndex(row, field)] = std::move(value); }

    // The cursor. RecNo() is 1-based; 0 for an empty table.
    void First() { m_cursor = 0; }
    void Next() { if (m_cursor < RecordCount()) ++m_cursor; }
    [[nodiscard]] bool Eof() const { return m_cursor >= RecordCount(); }
    [[nodiscard]] int RecNo() const { return Eof() ? (RecordCount() == 0 ? 0 : RecordCount()) : m_cursor + 1; }
    // Moves to the row with this 1-based number; false (and no move) when there is no such row.
    bool SetRecNo(int recNo);

    // Values of the current row. A null reads as the empty text, 0, false or bytes of no length.
    [[nodiscard]] bool IsNull(int field) const { return ::IsNull(current(field)); }
    [[nodiscard]] QString AsString(int field) const { return PlainText(cursorRow(), field); }
    [[nodiscard]] qint64 AsInteger(int field) const;
    [[nodiscard]] double AsFloat(int field) const;
    [[nodiscard]] bool AsBoolean(int field) const;
    [[nodiscard]] TDateTime AsDateTime(int field) const;
    [[nodiscard]] QByteArray AsBytes(int field) const;
    [[nodiscard]] QString AsString(QStringView name) const { return AsString(FieldByName(name)); }
    [[nodiscard]] qint64 AsInteger(QStringView name) const { return AsInteger(FieldByName(name)); }

    // Values of any row (0-based), read as the As... accessors read the current row.
    [[nodiscard]] double FloatAt(int row, int field) const;
    [[nodiscard]] TDateTime DateTimeAt(int row, int field) const;

    // The plain text value of any cell: "True"/"False" for Booleans, numbers with a decimal comma, dates as
    // d.M.yyyy H:mm:ss, bytes as Base64, the empty text for null.
    [[nodiscard]] QString PlainText(int row, int field) const;

    // Bytes held by the table's values and definitions (an estimate used by the benchmarks).
    [[nodiscard]] std::size_t memoryUsage() const;

private:
    [[nodiscard]] std::size_t cellIndex(int row, int field) const
    {
        return std::size_t(row) * m_fields.size() + std::size_t(field);
    }
    [[nodiscard]] int cursorRow() const;
    [[nodiscard]] const FieldValue& current(int field) const { return value(cursorRow(), field); }

    std::vector<ResultField> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> index
    std::vector<FieldValue> m_cells;  // row-major
    int m_cursor = 0;
};
