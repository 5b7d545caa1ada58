/*
 * Builds the JSON text of the demo server's answers. Each helper fills one TTarvikResult type, and
 * Finish stamps version and method and serializes it. Write, used for data set and browse answers,
 * then splices a Conversion member into each field that has a value map, found by searching the
 * serialized text; the other answers go straight through Finish.
 */
#include "erp/DemoAnswers.h"

#include "erp/DemoErpData.h"
#include "protocol/JsonWriter.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DemoAnswers {

namespace {

const QString AnswerVersion = u"1.0"_s;

// Every answer carries version 1.0 and the method it answers; the result is changed in place.
std::string Finish(TTarvikResult& result, const QString& method)
{
    result.Version = AnswerVersion;
    result.Method = method;
    return result.ToJSON();
}

// Written with JsonWriter so a name is quoted and escaped the way the serializer writes it, which
// lets AddConversions find it in the text.
std::string JsonString(const QString& text)
{
    JsonWriter out;
    out.string(text);
    return out.take();
}

} // namespace

std::shared_ptr<TEditorItemUserParameters> EditorItem(int number, int type, const QString& description)
{
    auto item = std::make_shared<TEditorItemUserParameters>();
    item->Number = number;
    item->ItemType = type;
    item->Description = description;
    item->Caption = description;
    item->Visible = true;
    item->TabOrder = number;
    return item;
}

QString ConversionText(const ResultField& field)
{
    // Keys are sorted so the text does not depend on map order: a map of B to 2 and A to 1 gives
    // "A=1\nB=2".
    QStringList keys = field.valueMap.keys();
    std::sort(keys.begin(), keys.end());
    QStringList lines;
    for (const QString& key : std::as_const(keys))
        lines << key + u'=' + field.valueMap.value(key);
    return lines.join(u"\n"_s);
}

void AddConversions(std::string& json, const ResultTable& table)
{
    // Without any value map the JSON is left untouched.
    bool any = false;
    for (const ResultField& f : table.fields())
        any = any || !f.valueMap.isEmpty();
    if (!any)
        return;
    // Field searches start at the table object; without it nothing is inserted.
    std::size_t position = json.find("\"table\":{\"type\":");
    if (position == std::string::npos)
        return;
    // Field objects come in order; each ends with its "Attributes" array, whose elements are plain names.
    std::string insertions;
    for (const ResultField& f : table.fields()) {
        const std::string opening = "{\"Name\":" + JsonString(f.name) + ",\"DisplayName\":";
        // Each search starts after the previous field, so fields must appear in table order; a
        // field not found stops all later insertions, keeping those already made.
        position = json.find(opening, position);
        if (position == std::string::npos)
            return;
        const std::size_t close = json.find("]}", position);
        if (close == std::string::npos)
            return;
        // One past the closing bracket sits before the field's closing brace, so the member
        // becomes the field object's last member.
        position = close + 1;
        if (f.valueMap.isEmpty())
            continue;
        const std::string member = ",\"Conversion\":" + JsonString(ConversionText(f));
        json.insert(position, member);
        // Moves past the inserted text so the next search does not scan it.
        position += member.size();
    }
}

std::string Error(const QString& method, const QString& message, TTarvikResultType type)
{
    TTarvikResult result;
    result.SetErrorMessage(message);
    result.ResultType = type;
    return Finish(result, method);
}

std::string Done(const QString& method)
{
    TTarvikResult result;
    return Finish(result, method);
}

std::string Boolean(const QString& method, bool value, const QString& errorMessage)
{
    TTarvikResultBoolean result(value);
    // An empty message records no error, leaving a plain boolean answer.
    if (!errorMessage.isEmpty())
        result.SetErrorMessage(errorMessage);
    return Finish(result, method);
}

std::string Text(const QString& method, const QString& text)
{
    TTarvikResultString result(text);
    return Finish(result, method);
}

std::string Stream(const QString& method, const QByteArray& bytes, const QString& fileType)
{
    TTarvikResultStream result(bytes);
    result.FileType = fileType;
    return Finish(result, method);
}

std::string Write(TTarvikResult& result, const QString& method)
{
    std::string json = Finish(result, method);
    // Only a data set or a browse with a table gets conversions; every other result, or a browse
    // without QueryBrowse, is returned as serialized.
    if (const auto* dataSet = dynamic_cast<const TTarvikResultDataSet*>(&result); dataSet && dataSet->Result)
        AddConversions(json, *dataSet->Result);
    else if (const auto* browse = dynamic_cast<const TTarvikResultBrowse*>(&result);
             browse && browse->Result && browse->Result->QueryBrowse)
        AddConversions(json, *browse->Result->QueryBrowse);
    return json;
}

std::string DataSet(const QString& method, const ResultTable& table)
{
    // The result holds the table only while it is written; it is never changed.
    TTarvikResultDataSet result(std::shared_ptr<ResultTable>(const_cast<ResultTable*>(&table), [](ResultTable*) {}));
    // Write finishes before this returns, so the non-owning pointer never outlives the caller's
    // table.
    return Write(result, method);
}

std::string BrowseRelogin(const QString& method)
{
    TTarvikResultBrowse result;
    result.ResultType = TTarvikResultType::trtRelogin;
    return Finish(result, method);
}

std::string BrowseOf(const QString& method, const DemoBrowse& browse, std::shared_ptr<const ResultTable> table,
                     TTarvikResultType type)
{
    TTarvikResultBrowse result;
    result.ResultType = type;
    TTarvikBrowse& b = *result.Result;
    b.Caption = browse.caption;
    b.WindowCaption = browse.caption;
    b.BrowseName = browse.name;
    b.BrowseID = browse.browseId;
    b.MainTable = browse.mainTable;
    b.MainTablePublicName = browse.caption;
    // Only a request answer is marked as a transfer.
    b.IsTransfer = type == TTarvikResultType::trtRequest;
    // A null table gives zero records and a null QueryBrowse, which Write then skips.
    b.RecordCount = table ? table->RecordCount() : 0;
    // The table is shared with the answer, not copied; the cast only fits the non-const member
    // type.
    b.QueryBrowse = std::const_pointer_cast<ResultTable>(std::move(table));
    return Write(result, method);
}

} // namespace DemoAnswers
