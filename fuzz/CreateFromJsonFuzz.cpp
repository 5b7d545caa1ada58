// Every result decoder on every input: an answer is decoded or rejected with a KorvexError. A decoded result
// is written again, and what the writer wrote decodes and writes back to the same text.

#include "FuzzSupport.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "TableChecks.h"

#include <memory>
#include <string>
#include <type_traits>

namespace {

// The table a data set or browse result holds, or null.
const ResultTable* tableOf(const TTarvikResult& result)
{
    // dynamic_cast finds the concrete class. A browse keeps its table one level deeper, in
    // Result->QueryBrowse, and either of those pointers can be null.
    if (const auto* dataSet = dynamic_cast<const TTarvikResultDataSet*>(&result))
        return dataSet->Result.get();
    if (const auto* browse = dynamic_cast<const TTarvikResultBrowse*>(&result))
        return browse->Result ? browse->Result->QueryBrowse.get() : nullptr;
    return nullptr;
}

void requireStableWriting(const TTarvikResult& result)
{
    // Tables that IsConsistentTable rejects skip the check, while results without a table are
    // always checked.
    if (const ResultTable* table = tableOf(result); table != nullptr && !IsConsistentTable(*table))
        return;
    const std::string written = result.ToJSON();
    std::unique_ptr<TTarvikResult> reread;
    try {
        // The written text is decoded through the generic CreateResultFromJSON with the first
        // result's DataType, not through the class's own CreateFromJSON.
        reread = CreateResultFromJSON(JsonText::copyOf(written), result.DataType);
    } catch (const KorvexError& error) {
        FuzzFail("the decoder rejects what ToJSON wrote (" + DataTypeName(result.DataType).toStdString() +
                     "): " + error.what(),
                 written);
    }
    FuzzRequire(reread != nullptr, "no result for what ToJSON wrote", written);
    const std::string rewritten = reread->ToJSON();
    // The first and second writes are compared, not the fuzz input, so inputs that the writer
    // spells differently are still allowed.
    if (rewritten != written)
        FuzzFail("a result changes on a round trip through ToJSON", written + "\n  became\n  " + rewritten);
}

// What the browse screens read from a decoded browse.
void showBrowse(const TTarvikResultBrowse& result)
{
    if (!result.Result || !result.Result->QueryBrowse)
        return;
    // GetRow(1) is tried only when there are records. A KorvexError from it is accepted, and any
    // other exception escapes as a finding.
    if (result.Result->QueryBrowse->RecordCount() > 0) {
        try {
            static_cast<void>(result.GetRow(1));
        } catch (const KorvexError&) {
        }
    }
    ShowRows(*result.Result->QueryBrowse, 8);
}

// Decodes the same input as one result class, where a KorvexError ends the attempt quietly and a
// null result without an exception is a finding. Only browse results also get the reads of
// showBrowse.
template <typename Result> void decodeAs(const JsonText& json)
{
    std::unique_ptr<Result> result;
    try {
        result = Result::CreateFromJSON(json);
    } catch (const KorvexError&) {
        return;
    }
    FuzzRequire(result != nullptr, "CreateFromJSON returned no result and no failure");
    if constexpr (std::is_same_v<Result, TTarvikResultBrowse>)
        showBrowse(*result);
    requireStableWriting(*result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const JsonText json = FuzzJson(data, size);
    decodeAs<TTarvikResult>(json);
    decodeAs<TTarvikResultString>(json);
    decodeAs<TTarvikResultBoolean>(json);
    decodeAs<TTarvikResultInteger>(json);
    decodeAs<TTarvikResultDateTime>(json);
    decodeAs<TTarvikResultStream>(json);
    decodeAs<TTarvikResultDataSet>(json);
    decodeAs<TTarvikResultBrowse>(json);
    decodeAs<TTarvikResultDialog>(json);
    decodeAs<TTarvikResultEditor>(json);
    // The generic factory is then fed the type the recognizer derives from the text, so a
    // misrecognized type also reaches the decoders; the result is discarded.
    try {
        static_cast<void>(CreateResultFromJSON(json, TTarvikResult::GetResultDataTypeJSON(json.text())));
    } catch (const KorvexError&) {
    }
    return 0;
}
