#pragma once

#include "erp/DemoRequest.h"

#include <optional>
#include <string>

class DemoErpData;
class DemoSession;

namespace DemoFeatures {

// The methods the editors' buttons name: each checks the values array the client sends for its form and
// answers a dataset or a browse, or an error naming the bad value. nullopt for a method no button names.
[[nodiscard]] std::optional<std::string> AnswerEditorClick(DemoSession& session, const DemoErpData& data,
                                                           const DemoRequest& request);

} // namespace DemoFeatures
