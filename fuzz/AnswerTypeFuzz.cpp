// Answer type recognition on any text, checked against a plain search for the class names in their order.

#include "FuzzSupport.h"
#include "protocol/ResultTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// One expected outcome: the word searched for, the type GetResultDataTypeJSON must return, and the
// name GetTypeJSON must return.
struct ClassName
{
    std::string_view word;
    TTarvikDataType type;
    const char* name;
};

// The first of these words found anywhere in the text decides.
constexpr std::array<ClassName, 10> Order = {{
    {"TTarvikResultString", TTarvikDataType::tdtString, "String"},
    {"TTarvikResultBrowse", TTarvikDataType::tdtBrowse, "Browse"},
    {"TTarvikResultDataSet", TTarvikDataType::tdtDataSet, "DataSet"},
    {"TTarvikResultBoolean", TTarvikDataType::tdtBoolean, "Boolean"},
    {"TTarvikResultInteger", TTarvikDataType::tdtInteger, "Integer"},
    {"TTarvikResultDateTime", TTarvikDataType::tdtDateTime, "DateTime"},
    {"TTarvikResultStream", TTarvikDataType::tdtStream, "Stream"},
    {"TTarvikResultDialog", TTarvikDataType::tdtDialog, "Dialog"},
    {"TTarvikResultEditor", TTarvikDataType::tdtEditor, "Editor"},
    {"TTarvikResult", TTarvikDataType::tdtResult, "Result"},
}};

ClassName expectedClass(std::string_view text)
{
    // Candidates are tried in array order, not by where they occur in the text. "TTarvikResult"
    // comes last because it is a prefix of every other name and would match any of them.
    for (const ClassName& candidate : Order) {
        if (text.find(candidate.word) != std::string_view::npos)
            return candidate;
    }
    // When no name occurs, the expected type is tdtUnknown with the name "Unknown"; its empty word
    // is never searched for.
    return {{}, TTarvikDataType::tdtUnknown, "Unknown"};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const JsonText json = FuzzJson(data, size);
    const ClassName expected = expectedClass(json.text());
    // Both recognizers must agree with this plain search on any input, and a mismatch aborts
    // through FuzzFail with both names in the message.
    const TTarvikDataType type = TTarvikResult::GetResultDataTypeJSON(json.text());
    if (type != expected.type) {
        FuzzFail("GetResultDataTypeJSON gives " + DataTypeName(type).toStdString() +
                 ", but the first class name in the text is that of " + expected.name);
    }
    const QString name = TTarvikResult::GetTypeJSON(json.text());
    if (name != QLatin1String(expected.name))
        FuzzFail("GetTypeJSON gives " + name.toStdString() + ", expected " + expected.name);
    return 0;
}
