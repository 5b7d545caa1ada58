#pragma once

#include "protocol/ResultPayloads.h"
#include "protocol/ResultTable.h"
#include "protocol/ResultTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

struct DemoBrowse;

// Answers written with the core's writers, the way the Korvex server writes them: "Version" "1.0" and "Method"
// set, and the value map of every table field that has one sent as its "Conversion" list.
namespace DemoAnswers {

// A plain result with IsError set; `type` trtRelogin tells the client its session is gone.
[[nodiscard]] std::string Error(const QString& method, const QString& message,
                                TTarvikResultType type = TTarvikResultType::trtResult);
// A plain result without error (a status only).
[[nodiscard]] std::string Done(const QString& method);
[[nodiscard]] std::string Boolean(const QString& method, bool value, const QString& errorMessage = {});
[[nodiscard]] std::string Text(const QString& method, const QString& text);
[[nodiscard]] std::string Stream(const QString& method, const QByteArray& bytes, const QString& fileType);
[[nodiscard]] std::string DataSet(const QString& method, const ResultTable& table);
// Any result object; tables inside (a dataset's, a browse's "QueryBrowse") get their "Conversion" lists.
[[nodiscard]] std::string Write(TTarvikResult& result, const QString& method);
// A browse result with no table and result type trtRelogin: the answer to a browse request of a lost session.
[[nodiscard]] std::string BrowseRelogin(const QString& method);

// A browse result showing `table` (all its records) as the browse `browse`; `type` trtRequest makes it a
// transport-browse question, which the client answers by repeating the request with the picked row as
// response data ([{"field": "plain text", ...}]).
[[nodiscard]] std::string BrowseOf(const QString& method, const DemoBrowse& browse,
                                   std::shared_ptr<const ResultTable> table,
                                   TTarvikResultType type = TTarvikResultType::trtResult);

// Adds "Conversion" to the field objects of the first table in `json` whose fields carry a value map.
void AddConversions(std::string& json, const ResultTable& table);
// The value map of a field as its "Conversion" text: "key=text" lines, keys in ascending order.
[[nodiscard]] QString ConversionText(const ResultField& field);
// A visible item of a parameter form, captioned by its description, in the tab order of its number.
[[nodiscard]] std::shared_ptr<TEditorItemUserParameters> EditorItem(int number, int type, const QString& description);

} // namespace DemoAnswers
