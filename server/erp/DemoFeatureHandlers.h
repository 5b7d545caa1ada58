#pragma once

#include "erp/DemoRequest.h"

#include <optional>
#include <string>

class DemoErpData;
class DemoSession;

// The answers of the demo ERP that live in features/: actions and their editors ("GetBrowseActions",
// "RunExternalAction", editor "OnClick" methods), graphs ("GetGraph"), system parameters
// ("GetSystemParameters", "Change" + name, "SetDateOfTPV", "SetAssetsDate"), "About" and "GetIcon".
//
// DemoErp calls this for every method it does not answer itself, after it has checked the session:
// the session is valid and locked for this call (no other call of the same
// session runs meanwhile, so it may be read and changed freely). "Login" and a call with an unknown or expired
// hash never arrive here. Return the JSON text of one result object (TTarvikResult::ToJSON, or the helpers of
// DemoAnswers.h), an error result for bad input (never throw), or std::nullopt when the method is not one of
// the feature methods; DemoErp then answers "unknown method" as an error result.
// session.databaseName is empty before "ChangeDatabase" has succeeded (the database list fetches its icons
// then); a handler that needs an open database answers an error result in that case.
//
// "GetIcon": the icon ids in use are listed by DemoErpData::iconIds() (databases, datascopes and datascope
// nodes); "DatabaseName" may be missing (then the session's database is meant).
// "GetGraph": the graph ids of the datascope graph nodes are DemoErpData::graphs().
std::optional<std::string> AnswerFeature(DemoSession& session, const DemoErpData& data, const DemoRequest& request);
