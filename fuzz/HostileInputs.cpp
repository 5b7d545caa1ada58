/*
 * Builds named inputs that strain the decoders: nesting 100,000 levels deep, a browse that
 * declares huge sizes and then breaks off, lone or mismatched UTF-16 surrogate escapes, and stream
 * values with stray characters, padding and escapes. answerOf, tableWithCell and
 * truncatedHugeBrowse wrap each payload in the answer or table shape the decoders expect, so the
 * payload is reached past the outer parsing. The add lambda collects every case into one vector in
 * a fixed order.
 */
#include "HostileInputs.h"

#include <string_view>

namespace {

constexpr int Depth = 100000;

// An answer of the class TTarvikResult<kind> around the given "Result" JSON.
std::string answerOf(std::string_view kind, std::string_view result)
{
    // The kind is used three times, so "Dialog" gives the type
    // "TarvikResultTypes.ResultDialog.TTarvikResultDialog" and the DataType "tdtDialog".
    std::string out = R"({"type":"TarvikResultTypes.Result)";
    out += kind;
    out += ".TTarvikResult";
    out += kind;
    out += R"(","id":1,"fields":{"Result":)";
    out += result;
    out += R"(,"Version":"1.0","Method":"Test","IsError":false,"ErrorMessage":"","ResultType":"trtResult",)";
    out += R"("DataType":"tdt)";
    out += kind;
    out += R"("}})";
    return out;
}

// All openings come first and then all closings, so depth 3 of "[" and "]" gives "[[[]]]". The
// reserve makes room for the whole text at once.
std::string nested(std::string_view open, std::string_view close, int depth)
{
    std::string out;
    out.reserve((open.size() + close.size()) * std::size_t(depth));
    for (int i = 0; i < depth; ++i)
        out += open;
    for (int i = 0; i < depth; ++i)
        out += close;
    return out;
}

// A table with one field and one row whose single cell holds `value` as raw JSON, so callers
// supply any quotes themselves.
std::string tableWithCell(std::string_view dataType, std::string_view value)
{
    std::string out =
        R"({"table":{"type":"TFDMemTable","fields":[{"Name":"X","DisplayName":"X","DataType":")";
    out += dataType;
    out +=
        R"(","Size":0,"Precision":0,"Required":false,"Attributes":[]}],"recordcount":1,"fieldcount":1,)"
        R"("rows":[[{"FieldName":"X","ImportedConstraint":"","DisplayLabel":"X","DisplayWidth":10,"Value":)";
    out += value;
    out += R"(,"DisplayFormat":"","Visible":true}]]}})";
    return out;
}

// A browse header that promises 300 million rows of huge fields, then ends inside the first row.
std::string truncatedHugeBrowse()
{
    // The same count is used as every field's size, the record count, the first cell's display
    // width and the browse's RecordCount.
    constexpr std::string_view Huge = "300000000";
    std::string table = R"({"table":{"type":"TFDMemTable","fields":[)";
    for (int f = 0; f < 20; ++f) {
        if (f > 0)
            table += ",";
        table +=
            R"({"Name":"F)" + std::to_string(f) + R"(","DisplayName":"F","DataType":"ftWideString","Size":)";
        table += Huge;
        table += R"(,"Precision":0,"Required":false,"Attributes":[]})";
    }
    table += R"(],"recordcount":)";
    table += Huge;
    table += R"(,"fieldcount":20,"rows":[[{"FieldName":"F0","ImportedConstraint":"","DisplayLabel":"F0",)"
             R"("DisplayWidth":)";
    table += Huge;
    // This string value is never closed, and neither are the row, the table or the answer, so the
    // text ends long before what its sizes announce.
    table += R"(,"Value":"300 MB follow)";
    std::string answer =
        R"({"type":"TarvikResultTypes.ResultBrowse.TTarvikResultBrowse","id":1,"fields":{"Result":)"
        R"({"type":"TarvikResultTypes.ResultBrowse.TTarvikBrowse","id":2,"fields":{"RecordCount":)";
    answer += Huge;
    answer += R"(,"Caption":"","QueryBrowse":)";
    answer += table;
    return answer;
}

} // namespace

std::vector<HostileInput> MakeHostileInputs()
{
    std::vector<HostileInput> inputs;
    const auto add = [&](std::string name, std::string bytes) {
        inputs.push_back({std::move(name), std::move(bytes)});
    };
    const std::string arrays = nested("[", "]", Depth);
    add("nested arrays", arrays);
    // Each level is an object with a "fields" key, the key under which answers hold their content.
    add("nested objects", nested(R"({"fields":)", "}", Depth));
    add("reply of nested arrays", R"({"result":)" + arrays + "}");
    // The same deep array is placed where a data set's fields and, next, a table's rows are read.
    add("data set of nested arrays", answerOf("DataSet", R"({"table":{"fields":)" + arrays + "}}"));
    add("table rows of nested arrays", R"({"table":{"fields":[],"rows":)" + arrays + "}}");
    add("nested payload objects",
        answerOf(
            "Dialog",
            nested(R"({"type":"TarvikResultTypes.ResultDialog.TTarvikDialog","id":2,"fields":{"Buttons":[)",
                   "]}}", Depth)));

    const std::string huge = truncatedHugeBrowse();
    add("truncated 300 MB browse", huge);
    // The reply form opens the result array and never closes it.
    add("truncated 300 MB browse reply", R"({"result":[)" + huge);

    // The escapes are a lone high surrogate, a lone low surrogate, a high surrogate followed by a
    // plain letter, two high surrogates, and another lone high surrogate. Each goes into five
    // contexts: bare, quoted, a String answer, a table cell and a reply error.
    for (const std::string_view escape :
         {R"(\uD800)", R"(\uDC00)", R"(\uD800\u0041)", R"(\uDBFF\uDBFF)", R"(\uD83D)"}) {
        const std::string text = std::string(escape);
        add("lone surrogate " + text, text);
        add("quoted lone surrogate " + text, "\"" + text + "\"");
        add("string answer with " + text, answerOf("String", "\"" + text + "\""));
        add("table cell with " + text, tableWithCell("ftWideString", "\"" + text + "\""));
        add("reply error with " + text, R"({"error":")" + text + R"("})");
    }

    for (const std::string_view base64 : {"SGVs*bG8#IHdv!cmxk", "QUJD\\r\\n$$RA===", "====", "A",
                                          "QQ=Q=", "\\u0000QUJD", "  Q U J D  ", "QUJD\\/\\/\\/"}) {
        // Each text is quoted and placed both as a Stream answer's Result and as the value of an
        // ftBlob cell.
        const std::string value = "\"" + std::string(base64) + "\"";
        add("stream of " + value, answerOf("Stream", value));
        add("blob cell of " + value, tableWithCell("ftBlob", value));
    }
    return inputs;
}
