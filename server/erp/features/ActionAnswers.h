#pragma once

#include "erp/DemoRequest.h"

#include <string>

class DemoErpData;
class DemoSession;

namespace DemoFeatures {

// "GetBrowseActions": the actions of the session's last browse, as a dataset.
[[nodiscard]] std::string AnswerBrowseActions(const DemoSession& session, const DemoRequest& request);
// "RunExternalAction": runs an action of the session's last browse on the selected records; without an
// "ActionID" it is the client cancelling an open editor.
[[nodiscard]] std::string AnswerRunAction(DemoSession& session, const DemoErpData& data, const DemoRequest& request);

// The key under which the session remembers an open editor (DemoSession::pending).
inline const QString OpenEditorMethod = QStringLiteral("Editor");

} // namespace DemoFeatures
