/*
 * Recognises an answer's class from its raw text, names the result enums for the reflection
 * format, builds error results and hands decoding to the class a type names. The recognise scan
 * feeds GetResultDataTypeJSON and GetTypeJSON, whose names match the ones GetType derives from an
 * object's dynamic class, so text and object share one vocabulary. The browse helpers read a
 * ResultTable through its cursor: FieldToDisplayFormat reads the current row, and GetRow moves the
 * cursor before it reads.
 */
#include "protocol/ResultTypes.h"

#include "protocol/DisplayFormat.h"
#include "protocol/DisplayText.h"
#include "protocol/KorvexError.h"

#include <array>
#include <cstring>

namespace {

// One recognisable class: the text that must follow the stem, the type it means and the name
// GetTypeJSON returns.
struct ClassName
{
    std::string_view suffix; // after "TTarvikResult"
    TTarvikDataType type;
    const char* name;
};

// The order decides when an answer's text holds several class names (in its data, say): the first wins.
constexpr std::array<ClassName, 10> RecognitionOrder = {{
    {"String", TTarvikDataType::tdtString, "String"},
    {"Browse", TTarvikDataType::tdtBrowse, "Browse"},
    {"DataSet", TTarvikDataType::tdtDataSet, "DataSet"},
    {"Boolean", TTarvikDataType::tdtBoolean, "Boolean"},
    {"Integer", TTarvikDataType::tdtInteger, "Integer"},
    {"DateTime", TTarvikDataType::tdtDateTime, "DateTime"},
    {"Stream", TTarvikDataType::tdtStream, "Stream"},
    {"Dialog", TTarvikDataType::tdtDialog, "Dialog"},
    {"Editor", TTarvikDataType::tdtEditor, "Editor"},
    {"", TTarvikDataType::tdtResult, "Result"},
}};

// Index into RecognitionOrder of the best class name in the text, or -1 when there is none. One pass finds
// every "TTarvikResult" and ranks what follows it, so a 60 MB answer is scanned once.
int recognise(std::string_view text)
{
    static constexpr std::string_view Stem = "TTarvikResult";
    int best = -1;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    // Each pass finds the next stem, and the search resumes just past it.
    while (position < end) {
        const void* hit = memmem(position, std::size_t(end - position), Stem.data(), Stem.size());
        if (hit == nullptr)
            break;
        const char* after = static_cast<const char*>(hit) + Stem.size();
        const std::string_view rest(after, std::size_t(end - after));
        // Only entries ranked before the current best can improve it, so the loop stops at best.
        // The empty suffix of the last entry matches every hit, so any stem found gives at least 9
        // (Result). Example: "TTarvikResultBrowse" followed later by "TTarvikResultString" gives
        // 1, then 0.
        for (int i = 0; i < int(RecognitionOrder.size()); ++i) {
            if (best >= 0 && i >= best)
                break;
            if (rest.substr(0, RecognitionOrder[std::size_t(i)].suffix.size()) == RecognitionOrder[std::size_t(i)].suffix) {
                best = i;
                break;
            }
        }
        // String ranks first, so nothing later can beat it and the rest of the text is skipped.
        if (best == 0)
            break;
        position = after;
    }
    return best;
}

} // namespace

QString ResultTypeName(TTarvikResultType type)
{
    switch (type) {
    case TTarvikResultType::trtResult: return QStringLiteral("trtResult");
    case TTarvikResultType::trtRequest: return QStringLiteral("trtRequest");
    case TTarvikResultType::trtRelogin: return QStringLiteral("trtRelogin");
    }
    return QString();
}

QString DataTypeName(TTarvikDataType type)
{
    // Indexed by the enum's value, so this order must follow the enumerators of TTarvikDataType;
    // at() throws std::out_of_range for a value past the table.
    static const std::array<const char*, 12> names = {"tdtUnknown", "tdtResult", "tdtEditor", "tdtDialog",
                                                      "tdtDataSet", "tdtBrowse", "tdtString", "tdtBoolean",
                                                      "tdtInteger", "tdtDateTime", "tdtTime", "tdtStream"};
    return QString::fromLatin1(names.at(std::size_t(type)));
}

// The enum has one enumerator, so every value gets this name.
QString EditorTypeName(TTarvikEditorType)
{
    return QStringLiteral("tetUserParameters");
}

// A base-class result: DataType stays tdtResult, and IsError is set together with the message.
std::unique_ptr<TTarvikResult> TTarvikResult::CreateError(const QString& message)
{
    auto result = std::make_unique<TTarvikResult>();
    result->SetErrorMessage(message);
    return result;
}

void TTarvikResult::SetErrorMessage(const QString& message)
{
    ErrorMessage = message;
    IsError = true;
}

TTarvikDataType TTarvikResult::GetResultDataTypeJSON(std::string_view json)
{
    // -1 means the stem appears nowhere in the text.
    const int index = recognise(json);
    return index < 0 ? TTarvikDataType::tdtUnknown : RecognitionOrder[std::size_t(index)].type;
}

QString TTarvikResult::GetTypeJSON(std::string_view json)
{
    const int index = recognise(json);
    return QString::fromLatin1(index < 0 ? "Unknown" : RecognitionOrder[std::size_t(index)].name);
}

QString TTarvikResult::GetType(const TTarvikResult* result)
{
    if (result == nullptr)
        return QStringLiteral("Unknown");
    // Every class is final and derives directly from TTarvikResult, so at most one cast succeeds
    // and the order of the tests does not change the answer. The names match RecognitionOrder's,
    // and ToJSON builds its class names from them.
    if (dynamic_cast<const TTarvikResultBrowse*>(result))
        return QStringLiteral("Browse");
    if (dynamic_cast<const TTarvikResultDataSet*>(result))
        return QStringLiteral("DataSet");
    if (dynamic_cast<const TTarvikResultString*>(result))
        return QStringLiteral("String");
    if (dynamic_cast<const TTarvikResultBoolean*>(result))
        return QStringLiteral("Boolean");
    if (dynamic_cast<const TTarvikResultInteger*>(result))
        return QStringLiteral("Integer");
    if (dynamic_cast<const TTarvikResultDateTime*>(result))
        return QStringLiteral("DateTime");
    if (dynamic_cast<const TTarvikResultStream*>(result))
        return QStringLiteral("Stream");
    if (dynamic_cast<const TTarvikResultDialog*>(result))
        return QStringLiteral("Dialog");
    if (dynamic_cast<const TTarvikResultEditor*>(result))
        return QStringLiteral("Editor");
    return QStringLiteral("Result");
}

QString TTarvikResultBrowse::FieldToDisplayFormat(const ResultTable& table, int field)
{
    // RecNo() is 0 for an empty table, which would give row -1. With rows, a cursor past the end
    // gives RecordCount(), so 3 rows at Eof read row index 2.
    if (table.RecordCount() == 0)
        throw KorvexError(QStringLiteral("The table has no rows."));
    return BrowseDisplayText(table, table.RecNo() - 1, field); // past the end reads the last row, as the cursor does
}

ordered_json TTarvikResultBrowse::GetRow(int rowNumber) const
{
    // A null browse payload and a null table fail the same way.
    ResultTable* table = Result ? Result->QueryBrowse.get() : nullptr;
    if (table == nullptr)
        throw KorvexError(QStringLiteral("The browse has no rows."));
    // First() puts the cursor on row 1 before SetRecNo runs, so a failed move leaves the cursor on
    // the first row rather than where an earlier call left it.
    table->First();
    if (!table->SetRecNo(rowNumber))
        throw KorvexError(QStringLiteral("Row %1 does not exist in the browse.").arg(rowNumber));
    ordered_json row = ordered_json::object();
    // Each value is stored as its plain text under its field name; two fields with the same name
    // leave one key, holding the later field's text.
    for (int field = 0; field < table->fieldCount(); ++field)
        row[table->field(field).name.toStdString()] = table->AsString(field).toStdString();
    // The single row is wrapped in an array.
    return ordered_json::array({row});
}

std::unique_ptr<TTarvikResult> CreateResultFromJSON(const JsonText& json, TTarvikDataType type)
{
    switch (type) {
    case TTarvikDataType::tdtResult: return TTarvikResult::CreateFromJSON(json);
    case TTarvikDataType::tdtEditor: return TTarvikResultEditor::CreateFromJSON(json);
    case TTarvikDataType::tdtDialog: return TTarvikResultDialog::CreateFromJSON(json);
    case TTarvikDataType::tdtDataSet: return TTarvikResultDataSet::CreateFromJSON(json);
    case TTarvikDataType::tdtBrowse: return TTarvikResultBrowse::CreateFromJSON(json);
    case TTarvikDataType::tdtString: return TTarvikResultString::CreateFromJSON(json);
    case TTarvikDataType::tdtBoolean: return TTarvikResultBoolean::CreateFromJSON(json);
    case TTarvikDataType::tdtInteger: return TTarvikResultInteger::CreateFromJSON(json);
    // tdtTime has no class of its own and decodes as a date-time.
    case TTarvikDataType::tdtDateTime:
    case TTarvikDataType::tdtTime: return TTarvikResultDateTime::CreateFromJSON(json);
    case TTarvikDataType::tdtStream: return TTarvikResultStream::CreateFromJSON(json);
    // Unknown leaves the switch and gives null, as does any value outside the enumerators.
    case TTarvikDataType::tdtUnknown: break;
    }
    return nullptr;
}
