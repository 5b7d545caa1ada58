/*
 * WriteBrowseAnswer fills the browse header from Payload. It then either writes the selected rows
 * through DemoAnswers::Write or, when prepared row texts fit, writes the answer around an empty
 * table and splices the prepared rows into that text. WriteRecordCountAnswer sends the header
 * alone, with no table.
 */
#include "erp/DemoBrowseWriter.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoBrowseQuery.h"

namespace {

// Caption, window caption and main table public name all take the browse caption. RecordCount is
// the number of matching records, which can exceed the number of rows sent.
TTarvikResultBrowse Payload(const DemoBrowse& shown, int recordCount)
{
    TTarvikResultBrowse result;
    TTarvikBrowse& b = *result.Result;
    b.Caption = b.WindowCaption = b.MainTablePublicName = shown.caption;
    b.BrowseName = shown.name;
    b.BrowseID = shown.browseId;
    b.MainTable = shown.mainTable;
    b.MultiSelect = true;
    b.RecordCount = recordCount;
    return result;
}

} // namespace

std::string WriteBrowseAnswer(const QString& method, const DemoBrowse& shown, const ResultTable& table,
                              const std::vector<int>& rows, int recordCount, const DemoRowTexts* prepared)
{
    TTarvikResultBrowse result = Payload(shown, recordCount);
    // Prepared texts are used only when they cover every record of this table; otherwise the rows
    // are written the ordinary way.
    if (!prepared || prepared->rowCount() != table.RecordCount()) {
        result.Result->QueryBrowse = DemoBrowseQuery::SelectRows(table, rows);
        return DemoAnswers::Write(result, method);
    }
    // The answer around an empty table of the same fields, then the prepared rows put in.
    result.Result->QueryBrowse = std::make_shared<ResultTable>(table.fields());
    std::string head = DemoAnswers::Write(result, method);
    const std::size_t tableAt = head.find("\"QueryBrowse\":{\"table\":");
    const std::size_t count = head.find("\"recordcount\":0,", tableAt);
    const std::size_t list = head.find("\"rows\":[]", count);
    // If the written text lacks the expected markers in that order, the rows are written the
    // ordinary way instead.
    if (tableAt == std::string::npos || count == std::string::npos || list == std::string::npos) {
        result.Result->QueryBrowse = DemoBrowseQuery::SelectRows(table, rows);
        return DemoAnswers::Write(result, method);
    }
    // Room for the head plus each row and its comma, with 16 spare bytes for the digits of the new
    // record count.
    std::size_t bytes = head.size() + 16;
    for (int row : rows)
        bytes += prepared->row(row).size() + 1;
    std::string answer;
    answer.reserve(bytes);
    answer.append(head, 0, count);
    answer.append("\"recordcount\":");
    // The table's own record count is the number of rows it carries, unlike the browse's
    // RecordCount.
    answer.append(std::to_string(rows.size()));
    // "\"recordcount\":0," is 16 bytes long, so count + 15 is its trailing comma. "\"rows\":[" is
    // 8 bytes long, so list + 8 is the closing bracket, which is copied with the rest of head
    // after the rows.
    answer.append(head, count + 15, list + 8 - (count + 15)); // ",\"fieldcount\":n,\"rows\":["
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            answer.push_back(',');
        answer.append(prepared->row(rows[i]));
    }
    answer.append(head, list + 8, std::string::npos);
    return answer;
}

std::string WriteRecordCountAnswer(const QString& method, const DemoBrowse& shown, int recordCount)
{
    TTarvikResultBrowse result = Payload(shown, recordCount);
    // No table and no multiple selection: the client learns only how many records matched.
    result.Result->MultiSelect = false;
    return DemoAnswers::Write(result, method);
}
