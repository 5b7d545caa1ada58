/*
 * Writes a ResultTable as table JSON of the form DataSetFromJSON reads: field definitions, counts,
 * then rows of cell objects. The text of each field's cell around its value is built once by
 * frameFor and reused in every row, so only the value is written per cell.
 */
#include "protocol/DataSetCodec.h"

#include "protocol/JsonWriter.h"
#include "protocol/RegionalFormats.h"

#include <charconv>

namespace {

// The members of a cell object that every row repeats for its field, written once per table: the text before
// the value and the text after it.
struct CellFrame
{
    std::string prefix;
    std::string suffix;
};

// Builds the cell up to '"Value":' by writing a null and cutting its four characters, and the rest
// by writing a separate object whose opening brace becomes a comma:
// '{"DisplayFormat":"","Visible":true}' turns into ',"DisplayFormat":"","Visible":true}'.
CellFrame frameFor(const ResultField& field)
{
    JsonWriter before;
    before.beginObject();
    before.key("FieldName");
    before.string(field.name);
    before.key("ImportedConstraint");
    before.string(field.importedConstraint);
    before.key("DisplayLabel");
    before.string(field.displayLabel);
    before.key("DisplayWidth");
    before.number(static_cast<long long>(field.displayWidth));
    before.key("Value");
    before.null(); // placeholder, cut off below
    std::string prefix = before.take();
    prefix.resize(prefix.size() - 4);

    JsonWriter after;
    after.beginObject();
    after.key("DisplayFormat");
    // Types that TakesDisplayFormat rejects always get an empty format.
    after.string(TakesDisplayFormat(field.dataType) ? field.displayFormat : QString());
    after.key("Visible");
    after.boolean(field.visible);
    after.endObject();
    std::string suffix = after.take();
    suffix[0] = ',';
    return {std::move(prefix), std::move(suffix)};
}

// Every value is written as a JSON string: Boolean texts 'A' and 'N' become 'True' and 'False',
// bytes become Base64, null an empty string, integers their quoted decimal, and anything else its
// PlainText.
void writeValue(JsonWriter& out, const ResultTable& table, int row, int column)
{
    const FieldValue& value = table.value(row, column);
    if (const auto* text = std::get_if<QString>(&value)) {
        if (table.field(column).dataType == TFieldType::ftBoolean) {
            if (*text == u"A") {
                out.raw("\"True\"");
                return;
            }
            if (*text == u"N") {
                out.raw("\"False\"");
                return;
            }
        }
        out.string(*text);
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        out.string(bytes->toBase64());
    } else if (IsNull(value)) {
        out.raw("\"\"");
    } else if (const auto* integer = std::get_if<qint64>(&value)) {
        // 24 bytes hold any 64-bit integer, which takes at most 20 characters with its sign.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *integer);
        std::string quoted = "\"";
        quoted.append(buffer, result.ptr);
        quoted.push_back('"');
        out.raw(quoted);
    } else {
        out.string(table.PlainText(row, column));
    }
}

} // namespace

void DataSetToJSON(const ResultTable& table, JsonWriter& out)
{
    out.beginObject();
    out.key("table");
    out.beginObject();
    out.key("type");
    out.string(std::string_view("TFDMemTable"));
    out.key("fields");
    out.beginArray();
    std::vector<CellFrame> frames;
    frames.reserve(std::size_t(table.fieldCount()));
    for (const ResultField& field : table.fields()) {
        out.beginObject();
        out.key("Name");
        out.string(field.name);
        out.key("DisplayName");
        out.string(field.name);
        out.key("DataType");
        out.string(DataTypeToName(field.dataType));
        out.key("Size");
        out.number(static_cast<long long>(field.size));
        // Precision is always 0, and DisplayName above repeats the name.
        out.key("Precision");
        out.number(0LL);
        out.key("Required");
        out.boolean((field.attributes & faRequired) != 0);
        out.key("Attributes");
        out.beginArray();
        // Each set attribute bit below FieldAttributeCount is written by its name, lowest bit
        // first.
        for (int bit = 0; bit < FieldAttributeCount; ++bit) {
            if (field.attributes & (1u << bit))
                out.string(AttributeName(bit));
        }
        out.endArray();
        out.endObject();
        frames.push_back(frameFor(field));
    }
    out.endArray();
    out.key("recordcount");
    out.number(static_cast<long long>(table.RecordCount()));
    out.key("fieldcount");
    out.number(static_cast<long long>(table.fieldCount()));
    out.key("rows");
    out.beginArray();
    // Rows follow in record order, each cell as its field's prefix, its value and its suffix.
    for (int row = 0; row < table.RecordCount(); ++row) {
        out.beginArray();
        for (int column = 0; column < table.fieldCount(); ++column) {
            const CellFrame& frame = frames[std::size_t(column)];
            out.rawOpening(frame.prefix);
            writeValue(out, table, row, column);
            out.rawClosing(frame.suffix);
        }
        out.endArray();
    }
    out.endArray();
    out.endObject();
    out.endObject();
}

std::string DataSetToJSON(const ResultTable& table)
{
    // The writer is given 160 bytes per cell plus 4096; 100 rows of 5 fields give 84,096.
    JsonWriter out(std::size_t(table.RecordCount()) * std::size_t(table.fieldCount()) * 160 + 4096);
    DataSetToJSON(table, out);
    return out.take();
}
