/*
 * Parses the table JSON of a dataset answer with simdjson into a ResultTable. readDataSet reads
 * the field definitions into ResultFields and a ColumnInfo per column, building value maps from
 * conversion texts, then hands the rows to RowReader, deferring them when they come before the
 * fields. RowReader reads a cell at each position member by member, remembers its shape (the text
 * around its value) and reads later cells of that shape by their value alone, falling back to a
 * full read when that fails. CellConverter turns each cell text into a typed FieldValue by a
 * CellPlan worked out per column. Any fault ends the read with a message naming row and cell.
 */
#include "protocol/DataSetCodec.h"

#include "protocol/detail/CellShape.h"
#include "protocol/detail/DataSetReading.h"
#include "protocol/detail/TextInterner.h"
#include "protocol/RegionalFormats.h"

#include <QStringList>

namespace JsonReading {
namespace {

using namespace std::string_view_literals;

// The field definitions as read, with what the cell loop needs per column.
struct ColumnInfo
{
    TFieldType wireType = TFieldType::ftUnknown; // the type the definition named, before a value map
    std::string rawName;                         // the name's JSON token, to match cells without decoding
};

// Row and cell count from one, so the first cell of the first row reads 'Row 1, cell 1'.
[[noreturn]] void failCell(int row, int position, const QString& what)
{
    fail(QStringLiteral("Row %1, cell %2 of the table: %3").arg(row + 1).arg(position + 1).arg(what));
}

// Accepts only texts that ParseWireInteger reads and that fit in 32 bits: '3000000000' parses but
// fails the range check. The quoted text is cut to 100 bytes.
int parseIntegerText(std::string_view text)
{
    const auto value = RegionalFormats::ParseWireInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        fail(QStringLiteral("'%1' is not a valid integer value").arg(utf8(text.substr(0, 100))));
    return int(*value);
}

// "Size" and "DisplayWidth": a number, or a text of digits.
int readCount(od::value value, std::string_view member)
{
    od::json_type type;
    // A type that cannot be read ends the read as a tape error; booleans, arrays, objects and null
    // reach the last fail with their raw text. "20" and 20 both give 20.
    if (value.type().get(type))
        fail(simdjson::TAPE_ERROR, "a size");
    if (type == od::json_type::string)
        return parseIntegerText(readTextView(value, member));
    if (type == od::json_type::number)
        return readInt32(value, member);
    fail(QStringLiteral("'%1' is not a valid integer value").arg(utf8(rawText(value, "a size").substr(0, 100))));
}

// Lines have the form key=text, with a trailing CR trimmed so CRLF texts work; lines without '='
// are skipped, and 'a=b=c' maps only 'a' to 'b'. The field becomes a wide string sized to the
// longest mapped text: '1=Yes\r\n2=No' maps 1 to Yes and 2 to No, size 3.
void buildValueMap(ResultField& field, const QString& conversion)
{
    const QStringList lines = conversion.split(u'\n');
    int longest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.contains(u'='))
            continue;
        const QStringList parts = line.split(u'=');
        if (parts.size() < 2)
            fail(QStringLiteral("Internal error, DataSetHelper, i=%1 line=%2").arg(i).arg(line));
        field.valueMap.insert(parts[0], parts[1]);
        longest = std::max(longest, int(parts[1].size()));
    }
    field.dataType = TFieldType::ftWideString;
    field.size = longest;
}

// Reads the members in any order and ignores unknown ones. Name keeps both its raw JSON token, for
// cells to compare against, and its decoded text.
void readFieldDefinition(od::object definition, ResultField& field, ColumnInfo& column)
{
    QString conversion, konverze;
    for (auto memberResult : definition) {
        od::field member = take(std::move(memberResult), "a field definition");
        const std::string_view key = take(member.unescaped_key(), "a field definition");
        od::value value = member.value();
        if (key == "Name") {
            column.rawName = std::string(trimmedToken(value.raw_json_token()));
            field.name = readText(value, key);
        } else if (key == "DataType") {
            field.dataType = DataTypeFromName(readTextView(value, key));
            column.wireType = field.dataType;
        } else if (key == "Size") {
            field.size = readCount(value, key);
        } else if (key == "Required") {
            bool required = false;
            // Anything but a JSON true, a non-boolean included, leaves the field not required.
            field.required = !value.get_bool().get(required) && required;
        } else if (key == "Attributes") {
            od::array attributes;
            // A non-array Attributes is ignored, as are non-string entries; the names found are
            // OR-ed into the bit set.
            if (value.get_array().get(attributes))
                continue;
            for (auto element : attributes) {
                std::string_view name;
                if (!element.get_string().get(name))
                    field.attributes |= AttributeFromName(name);
            }
        } else if (key == "Conversion" || key == "Konverze") {
            od::json_type type;
            // The conversion text must be a string or null; any other kind ends the read.
            if (value.type().get(type) || (type != od::json_type::string && type != od::json_type::null))
                fail(QStringLiteral("Internal error, DataSetHelper, i=0 line=%1")
                         .arg(utf8(rawText(value, "a value map").substr(0, 200))));
            (key == "Conversion" ? conversion : konverze) = readText(value, key);
        }
    }
    // Required also sets faRequired, whatever Attributes listed.
    if (field.required)
        field.attributes |= faRequired;
    // Conversion wins when it is non-empty, otherwise Konverze is used; a hidden field keeps its
    // type and gets no map.
    const QString& map = conversion.isEmpty() ? konverze : conversion;
    if (!field.isHidden() && !map.isEmpty())
        buildValueMap(field, map);
}

// How the text of a cell becomes its value. It depends on the column the cell stands in and the field it names,
// so it is worked out once per column instead of once per cell.
enum class CellKind : unsigned char
{
    Text,         // the text as it is
    WireFloat,    // the column was defined as a floating point number
    WireDateTime, // the column was defined as a date, a time or both
    WireBlob,     // the column was defined as a blob: Base64
    Integer,      // the field converts: a whole number within its type's range
    Number,       // the field converts: any other number
    Boolean,
    DateTime,
    Bytes
};

struct CellPlan
{
    CellKind kind = CellKind::Text;
    TFieldType type = TFieldType::ftUnknown; // the type that checks the range or reads the date
    bool textField = false;                  // the field keeps the text once it has been checked
    bool mapped = false;                     // the field has a value map
};

// Column-level types win: a column defined as float, date/time or blob converts by that wire type
// whatever its field is, and only other columns are planned by the field's own type, with
// ftTimeStamp parsed as ftDateTime. A column defined as ftInteger with a value map has a
// wide-string field, so it is not planned as Integer and has mapped set.
CellPlan planCell(TFieldType wireType, const ResultField& field)
{
    CellPlan plan;
    plan.textField = IsTextKind(field.dataType);
    plan.mapped = !field.valueMap.isEmpty();
    const TFieldType type = field.dataType;
    if (IsFloatKind(wireType)) {
        plan.kind = CellKind::WireFloat;
    } else if (IsDateTimeKind(wireType)) {
        plan.kind = CellKind::WireDateTime;
        plan.type = wireType;
    } else if (wireType == TFieldType::ftBlob) {
        plan.kind = CellKind::WireBlob;
    } else if (IsIntegerKind(type)) { // any other column hands the text to its field, which converts it by its own type
        plan.kind = CellKind::Integer;
        plan.type = type;
    } else if (IsNumericKind(type)) {
        plan.kind = CellKind::Number;
    } else if (type == TFieldType::ftBoolean) {
        plan.kind = CellKind::Boolean;
    } else if (type == TFieldType::ftTimeStamp || IsDateTimeKind(type)) {
        plan.kind = CellKind::DateTime;
        plan.type = IsDateTimeKind(type) ? type : TFieldType::ftDateTime;
    } else if (type == TFieldType::ftBlob) {
        plan.kind = CellKind::Bytes;
    }
    return plan;
}

// Converts a cell text for its column and stores it in the field the cell named.
class CellConverter final
{
public:
    // Keeps references only; the table and the column list must outlive the converter, as they do
    // inside RowReader.
    CellConverter(ResultTable& table, const std::vector<ColumnInfo>& columns) : m_table(table), m_columns(columns) {}

    [[nodiscard]] CellPlan plan(int position, int target) const
    {
        // position picks the column's wire type and target the field the cell named; they differ
        // when a cell names another column's field.
        return planCell(m_columns[std::size_t(position)].wireType, m_table.field(target));
    }

    // The order of checks matters: null and the text 'null' become a null value before the map is
    // consulted, a mapped text wins over any conversion, and an empty text becomes an empty string
    // in text fields and null elsewhere. Only then is the text converted; a failure ends the read,
    // for example with 'Row 3, cell 2 of the table: 'x' is not a valid integer value'.
    void store(int row, int position, int target, const CellPlan& plan, std::string_view text, bool isNull)
    {
        FieldValue& cell = m_table.value(row, target);
        if (isNull || text == "null") {
            cell = std::monostate{};
            return;
        }
        if (plan.mapped) {
            ResultField& field = m_table.field(target);
            const auto mapped = field.valueMap.constFind(utf8(text));
            if (mapped != field.valueMap.constEnd()) {
                cell = *mapped;
                // The display width follows the last mapped text stored, counted in UTF-16 units.
                field.displayWidth = int(mapped->size());
                return;
            }
        }
        if (text.empty()) {
            cell = plan.textField ? FieldValue(QString()) : FieldValue(std::monostate{});
            return;
        }
        if (const char* what = convert(plan, text, cell)) {
            failCell(row, position,
                     QStringLiteral("'%1' is not a valid %2").arg(utf8(text.substr(0, 100)), QString::fromUtf8(what)));
        }
        // A float column whose field is text, for example, parses '1.5' to check it and then keeps
        // the text '1.5'.
        if (plan.textField && !std::holds_alternative<QString>(cell))
            cell = utf8(text); // a text field keeps the text once it has been checked
    }

    // As store, for the content of a string as it stands in the answer, escapes and all, in a column that
    // converts its texts. False, with nothing stored, when the content does not convert as it stands: it is then
    // unescaped and stored, or reported, by store.
    bool storeContent(int row, int target, const CellPlan& plan, std::string_view content)
    {
        // Maps, text fields and blobs need the decoded text, so they always go through store.
        if (plan.mapped || plan.textField || plan.kind == CellKind::WireBlob || plan.kind == CellKind::Bytes)
            return false;
        FieldValue& cell = m_table.value(row, target);
        // Text fields are excluded above, so an empty content becomes null here just as store
        // would make it.
        if (content.empty() || content == "null") {
            cell = std::monostate{};
            return true;
        }
        // No escape, quote or control character ever reads as a number, date or Boolean.
        return convert(plan, content, cell) == nullptr;
    }

private:
    // Converts the text into the cell, which is left alone when the text is not valid; the kind of value the
    // text is not then.
    static const char* convert(const CellPlan& plan, std::string_view text, FieldValue& cell)
    {
        switch (plan.kind) {
        case CellKind::WireFloat:
        case CellKind::Number: {
            const auto value = RegionalFormats::ParseWireFloat(text);
            if (!value)
                return "floating point value";
            cell = *value;
            return nullptr;
        }
        case CellKind::WireDateTime:
        case CellKind::DateTime: {
            const auto value = RegionalFormats::ParseWireDateTime(text, plan.type);
            if (!value) {
                // A field-level conversion always reports 'date and time'; a wire column reports
                // by its own type, so a bad text in an ftDate column reports 'date'.
                return plan.kind == CellKind::DateTime    ? "date and time"
                       : plan.type == TFieldType::ftTime ? "time"
                       : plan.type == TFieldType::ftDate ? "date"
                                                         : "date and time";
            }
            cell = *value;
            return nullptr;
        }
        case CellKind::WireBlob:
            // Base64 decoding here reports no failure; fromRawData lets it read straight from the
            // JSON buffer without copying it first.
            cell = QByteArray::fromBase64(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
            return nullptr;
        case CellKind::Integer: {
            const auto value = RegionalFormats::ParseWireInteger(text);
            if (!value || !inRange(plan.type, *value))
                return "integer value";
            cell = *value;
            return nullptr;
        }
        case CellKind::Boolean: {
            const auto value = RegionalFormats::ParseWireBoolean(text);
            if (!value)
                return "Boolean value";
            cell = *value;
            return nullptr;
        }
        case CellKind::Bytes: cell = QByteArray(text.data(), qsizetype(text.size())); return nullptr;
        case CellKind::Text: cell = utf8(text); return nullptr;
        }
        return nullptr;
    }

    // Checks a 64-bit value against the field's integer type: 300 fails ftByte, -1 fails ftWord,
    // and types not listed accept any value.
    static bool inRange(TFieldType type, qint64 v)
    {
        switch (type) {
        case TFieldType::ftSmallint: return v >= -32768 && v <= 32767;
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc: return v >= INT32_MIN && v <= INT32_MAX;
        case TFieldType::ftWord: return v >= 0 && v <= 65535;
        case TFieldType::ftLongWord: return v >= 0 && v <= qint64(UINT32_MAX);
        case TFieldType::ftShortint: return v >= -128 && v <= 127;
        case TFieldType::ftByte: return v >= 0 && v <= 255;
        default: return true;
        }
    }

    ResultTable& m_table;
    const std::vector<ColumnInfo>& m_columns;
};

class RowReader final
{
public:
    // Shapes and plans are indexed by cell position and interners by field; all three are sized to
    // the field count, which no row may exceed.
    RowReader(ResultTable& table, std::vector<ColumnInfo>& columns, const char* paddedEnd)
        : m_table(table), m_columns(columns), m_converter(table, columns), m_paddedEnd(paddedEnd),
          m_shapes(std::size_t(table.fieldCount())), m_plans(m_shapes.size()), m_interners(m_shapes.size())
    {
    }

    // expectedRows only reserves memory and is ignored when zero or negative.
    void readRows(od::array rows, qint64 expectedRows)
    {
        if (expectedRows > 0)
            m_table.reserveRows(int(expectedRows));
        int row = 0;
        for (auto rowResult : rows) {
            od::value rowValue = take(std::move(rowResult), "a table row");
            od::array cells;
            if (rowValue.get_array().get(cells))
                fail(QStringLiteral("Row %1 of the table is not an array.").arg(row + 1));
            // The row is appended before its cells so that store can write into it.
            m_table.appendRow();
            int position = 0;
            for (auto cellResult : cells) {
                if (position >= m_table.fieldCount())
                    failCell(row, position, QStringLiteral("the row has more cells than the table has fields"));
                od::value cellValue = take(std::move(cellResult), "a table cell");
                od::object cell;
                if (cellValue.get_object().get(cell))
                    failCell(row, position, QStringLiteral("the cell is not an object"));
                // raw is the cell's whole object text; valueByShape is tried with the shape
                // remembered for this position, and on a match token holds the value and the
                // field's display members are restored from the shape.
                const std::string_view raw = trimmedToken(take(cell.raw_json(), "a table cell"));
                CellShape& shape = m_shapes[std::size_t(position)];
                ValueToken token;
                const bool matched = valueByShape(shape, raw, token);
                if (matched)
                    applyShape(shape);
                // A cell that does not match, or whose value storeToken rejects, is parsed again
                // from its own text and read member by member; paddedEnd marks the end of the
                // padded buffer the slice lies in. readCell then rewrites whatever applyShape set.
                if (!matched || !storeToken(token, row, position, shape)) {
                    SliceDocument slice(raw, m_paddedEnd);
                    readCell(take(slice.doc().get_object(), "a table cell"), row, position, raw, shape);
                }
                ++position;
            }
            ++row;
        }
        // The current record ends on the last row read, or stays at First when there are no rows.
        m_table.First();
        if (m_table.RecordCount() > 0)
            m_table.SetRecNo(m_table.RecordCount());
    }

private:
    // Finds a member of the cell; members come in the writer's order, where each lookup finds its member at the
    // current position, but any order is read.
    static bool findMember(od::object& cell, std::string_view key, od::value& out)
    {
        const auto error = cell.find_field_unordered(key).get(out);
        // A missing member is no error here; the caller decides whether it is required.
        if (error == simdjson::NO_SUCH_FIELD)
            return false;
        if (error)
            fail(error, "a table cell");
        return true;
    }

    // The field normally holds these very texts already; assigning only what differs spares the reference counts.
    static void assignIfOther(QString& target, const QString& text)
    {
        if (target.constData() != text.constData())
            target = text;
    }

    // Restores what readCell set on the field for this shape: width and visibility always, the
    // texts only when the remembered cell had them.
    void applyShape(const CellShape& shape)
    {
        ResultField& field = m_table.field(shape.target);
        if (shape.hasConstraint)
            assignIfOther(field.importedConstraint, shape.constraint);
        if (shape.hasLabel)
            assignIfOther(field.displayLabel, shape.label);
        field.displayWidth = shape.width;
        field.visible = shape.visible;
        if (shape.hasFormat)
            assignIfOther(field.displayFormat, shape.format);
    }

    // Stores the value of a cell read by its shape; false when its text turns out not to be valid, and the cell
    // is then read in full, which reports the fault.
    bool storeToken(const ValueToken& token, int row, int position, const CellShape& shape)
    {
        // The plan was stored by readCell for this position when the shape was remembered.
        const CellPlan& plan = m_plans[std::size_t(position)];
        switch (token.kind) {
        case ValueToken::Kind::Null: m_converter.store(row, position, shape.target, plan, {}, true); return true;
        case ValueToken::Kind::Number: m_converter.store(row, position, shape.target, plan, token.content, false); return true;
        case ValueToken::Kind::String: break;
        }
        // Unmapped text goes to storeText, which decodes straight into UTF-16; other strings are
        // first tried as they stand, then unescaped into m_scratch when isPlainJsonString says
        // they need it. A failed unescape returns false so that the full read reports it.
        if (plan.kind == CellKind::Text && !plan.mapped)
            return storeText(token.content, row, shape.target);
        if (m_converter.storeContent(row, shape.target, plan, token.content))
            return true;
        std::string_view text = token.content;
        if (!isPlainJsonString(text)) {
            if (!unescapeJsonString(token.content, m_scratch))
                return false;
            text = m_scratch;
        }
        m_converter.store(row, position, shape.target, plan, text, false);
        return true;
    }

    // A text cell decoded straight from its JSON content into the field's UTF-16; repeated texts are shared.
    bool storeText(std::string_view content, int row, int target)
    {
        FieldValue& cell = m_table.value(row, target);
        TextInterner& interner = m_interners[std::size_t(target)];
        // The interner is keyed by the raw content, so a repeated text is shared without decoding
        // it again.
        if (const QString* known = interner.find(content)) {
            cell = *known;
            return true;
        }
        // A JSON string never decodes to more UTF-16 units than it has bytes: four UTF-8 bytes
        // make at most two units and a six-byte escape makes one, so content.size() units suffice.
        if (m_units.size() < content.size())
            m_units.resize(content.size());
        std::size_t length = 0;
        if (!decodeJsonStringUtf16(content, m_units.data(), length))
            return false;
        const QStringView text(m_units.data(), qsizetype(length));
        // Empty and 'null' texts are not remembered; 'null' becomes a null value as in store.
        if (text.isEmpty()) {
            cell = QString();
        } else if (text == u"null") {
            cell = std::monostate{};
        } else {
            QString decoded = text.toString();
            interner.remember(content, decoded);
            cell = std::move(decoded);
        }
        return true;
    }

    // Reads a cell member by member and remembers its shape, so that the same cell in later rows is read by its
    // value alone.
    void readCell(od::object cell, int row, int position, std::string_view raw, CellShape& shape)
    {
        // Cleared first so that, when rememberShape declines this cell, a stale shape is not used
        // for later rows.
        shape.known = false;
        od::value value;
        // FieldName and DisplayWidth are required; ImportedConstraint, DisplayLabel, Value,
        // DisplayFormat and Visible may be missing.
        if (!findMember(cell, "FieldName"sv, value))
            failCell(row, position, QStringLiteral("the cell names no field"));
        const int target = resolveField(value, row, position);
        ResultField& field = m_table.field(target);

        shape.hasConstraint = findMember(cell, "ImportedConstraint"sv, value);
        if (shape.hasConstraint)
            field.importedConstraint = readText(value, "ImportedConstraint");
        shape.hasLabel = findMember(cell, "DisplayLabel"sv, value);
        if (shape.hasLabel)
            field.displayLabel = readText(value, "DisplayLabel");
        if (!findMember(cell, "DisplayWidth"sv, value))
            failCell(row, position, QStringLiteral("the cell has no DisplayWidth"));
        const int width = readCount(value, "DisplayWidth");
        field.displayWidth = width;

        std::string_view valueText, valueToken;
        bool valueNull = true;
        const bool haveValue = findMember(cell, "Value"sv, value);
        // Boolean stands for 'no plain value': it stays when Value is missing or its type cannot
        // be read, and it keeps rememberShape from recording a shape, as does a real boolean,
        // whose text is rewritten to True or False.
        od::json_type valueType = od::json_type::boolean;
        if (haveValue) {
            valueToken = trimmedToken(value.raw_json_token());
            if (value.type().get(valueType))
                valueType = od::json_type::boolean;
            readValue(value, row, position, valueText, valueNull);
        }

        shape.hasFormat = false;
        if (findMember(cell, "DisplayFormat"sv, value)) {
            const std::string_view format = readTextView(value, "DisplayFormat");
            // An empty format, or one for a type TakesDisplayFormat rejects, leaves the field's
            // format as it was.
            if (!format.empty() && TakesDisplayFormat(field.dataType)) {
                field.displayFormat = utf8(format);
                shape.hasFormat = true;
            }
        }
        bool visible = false;
        // A missing or non-boolean Visible hides the field.
        field.visible = findMember(cell, "Visible"sv, value) && !value.get_bool().get(visible) && visible;

        CellPlan& plan = m_plans[std::size_t(position)];
        // The plan is worked out only now that the target field is known, and is kept for
        // storeToken on later rows; a cell without Value stores nothing.
        plan = m_converter.plan(position, target);
        if (haveValue)
            m_converter.store(row, position, target, plan, valueText, valueNull);
        rememberShape(shape, raw, valueToken, valueType, target, width, field);
    }

    // Keeps the raw text before and after the value, plus the field's display members. For
    // '{"FieldName":"A","DisplayWidth":5,"Value":"x","Visible":true}' the prefix ends with
    // '"Value":' and the suffix is ',"Visible":true}'. Only string, number and null values lying
    // inside raw are remembered.
    static void rememberShape(CellShape& shape, std::string_view raw, std::string_view valueToken,
                              od::json_type valueType, int target, int width, const ResultField& field)
    {
        const bool plainValue = valueType == od::json_type::string || valueType == od::json_type::number
                                || valueType == od::json_type::null;
        if (!plainValue || valueToken.data() < raw.data() || valueToken.data() + valueToken.size() > raw.data() + raw.size())
            return;
        const std::size_t valueStart = std::size_t(valueToken.data() - raw.data());
        shape.prefix.assign(raw.substr(0, valueStart));
        shape.suffix.assign(raw.substr(valueStart + valueToken.size()));
        shape.target = target;
        shape.width = width;
        shape.visible = field.visible;
        shape.constraint = field.importedConstraint;
        shape.label = field.displayLabel;
        shape.format = field.displayFormat;
        shape.known = true;
    }

    // Comparing raw tokens spares decoding the name when a cell names its own column's field;
    // otherwise the name is decoded and looked up, and an unknown name ends the read.
    int resolveField(od::value value, int row, int position)
    {
        const std::string_view token = trimmedToken(value.raw_json_token());
        if (token == m_columns[std::size_t(position)].rawName)
            return position;
        const QString name = readText(value, "FieldName");
        const int index = m_table.FindField(name);
        if (index < 0)
            failCell(row, position, QStringLiteral("Field '%1' not found").arg(name));
        return index;
    }

    // Strings are unescaped, numbers keep their raw text, booleans become 'True' or 'False', null
    // sets isNull, and arrays or objects end the read.
    static void readValue(od::value value, int row, int position, std::string_view& text, bool& isNull)
    {
        od::json_type type;
        if (value.type().get(type))
            failCell(row, position, QStringLiteral("the value is not valid JSON"));
        isNull = false;
        switch (type) {
        case od::json_type::null: isNull = true; return;
        case od::json_type::string:
            if (value.get_string().get(text))
                failCell(row, position, QStringLiteral("the value is not a valid text"));
            return;
        case od::json_type::number: text = trimmedToken(value.raw_json_token()); return;
        case od::json_type::boolean: {
            bool flag = false;
            text = !value.get_bool().get(flag) && flag ? "True" : "False";
            return;
        }
        default: failCell(row, position, QStringLiteral("the value is not a text"));
        }
    }

    ResultTable& m_table;
    std::vector<ColumnInfo>& m_columns;
    CellConverter m_converter;
    const char* m_paddedEnd;
    std::vector<CellShape> m_shapes;       // per cell position
    std::vector<CellPlan> m_plans;         // per cell position, for the field its shape names
    std::vector<TextInterner> m_interners; // per field
    std::string m_scratch;                 // unescaped value text
    std::vector<char16_t> m_units;         // decoded text
};

} // namespace

// Returns null for a JSON null holder, and an empty table when no fields array was read; holder
// members other than "table" are skipped.
std::unique_ptr<ResultTable> readDataSet(od::value holder, const char* paddedEnd)
{
    od::json_type holderType;
    if (const auto error = holder.type().get(holderType))
        fail(error, "a table");
    if (holderType == od::json_type::null)
        return nullptr;
    od::object holderObject;
    if (holder.get_object().get(holderObject))
        fail(QStringLiteral("A table in the server's answer is not a JSON object."));

    std::vector<ResultField> fields;
    std::vector<ColumnInfo> columns;
    bool fieldsRead = false;
    std::unique_ptr<ResultTable> table;
    std::string_view deferredRows;
    qint64 expectedRows = 0; // "recordcount", trusted only as a hint for reserving memory
    for (auto holderMember : holderObject) {
        od::field tableMember = take(std::move(holderMember), "a table");
        if (take(tableMember.unescaped_key(), "a table") != "table")
            continue;
        od::object tableObject;
        if (tableMember.value().get_object().get(tableObject))
            fail(QStringLiteral("The \"table\" of a dataset is not a JSON object."));
        for (auto memberResult : tableObject) {
            od::field member = take(std::move(memberResult), "a table");
            const std::string_view key = take(member.unescaped_key(), "a table");
            od::value value = member.value();
            if (key == "fields") {
                od::array definitions;
                // A fields member that is not an array is skipped and does not count as read.
                if (value.get_array().get(definitions))
                    continue;
                fieldsRead = true;
                for (auto definitionResult : definitions) {
                    od::object definition;
                    if (take(std::move(definitionResult), "a field definition").get_object().get(definition))
                        fail(QStringLiteral("Field definition %1 of a table is not an object.").arg(fields.size() + 1));
                    // fields and columns grow together, so ColumnInfo i belongs to field i.
                    readFieldDefinition(definition, fields.emplace_back(), columns.emplace_back());
                }
                table = std::make_unique<ResultTable>(std::move(fields));
            } else if (key == "recordcount") {
                int64_t count = 0;
                if (!value.get_int64().get(count))
                    expectedRows = count;
            } else if (key == "rows") {
                // The start of the rows text bounds below how many rows the rest of the answer
                // could hold.
                const char* rowsStart = value.raw_json_token().data();
                od::array rows;
                if (value.get_array().get(rows))
                    fail(QStringLiteral("The rows of a table are not an array."));
                if (table) {
                    // Every cell takes tens of bytes of text, so no honest count exceeds what the rest could hold.
                    const qint64 fitting = qint64(paddedEnd - rowsStart) / 16 / std::max(1, table->fieldCount());
                    RowReader(*table, columns, paddedEnd).readRows(rows, std::min(expectedRows, fitting));
                } else { // rows before their fields: read them once the fields are known
                    // Only the raw array text is kept; it is parsed again once the fields are
                    // known, with no row hint.
                    deferredRows = take(rows.raw_json(), "the rows of a table");
                }
            }
        }
    }
    // Without field definitions any rows are dropped.
    if (!fieldsRead)
        return std::make_unique<ResultTable>();
    if (!deferredRows.empty()) {
        SliceDocument slice(deferredRows, paddedEnd);
        RowReader(*table, columns, paddedEnd).readRows(take(slice.doc().get_array(), "the rows of a table"), 0);
    }
    return table;
}

} // namespace JsonReading

// A document that isNull reports gives an empty table; otherwise its root is read as the table
// holder.
std::unique_ptr<ResultTable> DataSetFromJSON(const JsonText& json)
{
    JsonReading::Document document(json);
    if (document.isNull())
        return std::make_unique<ResultTable>();
    JsonReading::od::value root = JsonReading::take(document.doc().get_value(), "a table");
    return JsonReading::readDataSet(root, document.paddedEnd());
}
