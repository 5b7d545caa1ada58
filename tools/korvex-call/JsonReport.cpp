/*
 * Builds the JSON report of an answer. ContentOf splits the result into a scalar, a table and a
 * browse, and one JsonWriter, sized from the table's dimensions, receives them in turn. The
 * helpers only append keys and values, so the order of calls in JsonReport is the order of keys in
 * the output.
 */
#include "JsonReport.h"

#include "protocol/JsonWriter.h"
#include "ResultContent.h"

namespace {

// Each alternative of the variant maps to one JSON type. A stream's size goes out as a number
// instead of its bytes, and a date-time as the same zone-less text the text report prints.
void writeScalar(JsonWriter& out, const ScalarValue& value)
{
    struct Visitor
    {
        JsonWriter& out;
        void operator()(const QString& text) const { out.string(text); }
        void operator()(bool boolean) const { out.boolean(boolean); }
        void operator()(qint32 integer) const { out.number(static_cast<long long>(integer)); }
        void operator()(TDateTime dateTime) const { out.string(DateTimeText(dateTime)); }
        void operator()(StreamSize size) const { out.number(static_cast<long long>(size.bytes)); }
    };
    std::visit(Visitor{out}, value);
}

// The "fields" key is written even without a table, as an empty array.
void writeFields(JsonWriter& out, const ResultTable* table)
{
    out.key("fields");
    out.beginArray();
    if (table != nullptr) {
        for (const ResultField& field : table->fields()) {
            out.beginObject();
            out.key("name");
            out.string(field.name);
            out.key("dataType");
            out.string(DataTypeToName(field.dataType));
            out.key("size");
            out.number(static_cast<long long>(field.size));
            out.key("visible");
            out.boolean(field.visible);
            out.key("displayLabel");
            out.string(field.displayLabel);
            out.key("displayFormat");
            out.string(field.displayFormat);
            out.endObject();
        }
    }
    out.endArray();
}

// Each row is an array of cells in field order. A null cell becomes JSON null and any other cell
// its plain text, so table numbers arrive as strings.
void writeRows(JsonWriter& out, const ResultTable* table)
{
    out.key("rows");
    out.beginArray();
    if (table != nullptr) {
        const int fieldCount = table->fieldCount();
        const int rowCount = table->RecordCount();
        for (int row = 0; row < rowCount; ++row) {
            out.beginArray();
            for (int field = 0; field < fieldCount; ++field) {
                if (IsNull(table->value(row, field)))
                    out.null();
                else
                    out.string(table->PlainText(row, field));
            }
            out.endArray();
        }
    }
    out.endArray();
}

// A capacity guess for the writer: 512 plus, per field, 160 for its definition and 16 per cell.
// For example, 3 fields by 100 rows gives 512 + 3 * (1600 + 160) = 5792.
std::size_t estimatedSize(const ResultTable* table)
{
    if (table == nullptr)
        return 512;
    return 512 + std::size_t(table->fieldCount()) * (std::size_t(table->RecordCount()) * 16 + 160);
}

} // namespace

std::string JsonReport(const TTarvikResult& result)
{
    const ResultContent content = ContentOf(result);
    JsonWriter out(estimatedSize(content.table));
    out.beginObject();
    out.key("dataType");
    out.string(DataTypeName(result.DataType));
    out.key("resultType");
    out.string(ResultTypeName(result.ResultType));
    out.key("isError");
    out.boolean(result.IsError);
    out.key("errorMessage");
    out.string(result.ErrorMessage);
    out.key("result");
    if (content.scalar)
        writeScalar(out, *content.scalar);
    else
        out.null();
    writeFields(out, content.table);
    writeRows(out, content.table);
    // Present only for a browse answer, and null when the browse has no payload.
    if (result.DataType == TTarvikDataType::tdtBrowse) {
        out.key("recordCount");
        if (content.browse != nullptr)
            out.number(static_cast<long long>(content.browse->RecordCount));
        else
            out.null();
    }
    out.endObject();
    return out.take();
}
