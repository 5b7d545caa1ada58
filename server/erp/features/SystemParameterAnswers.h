#pragma once

#include "erp/DemoRequest.h"

#include <optional>
#include <string>

class DemoSession;

namespace DemoFeatures {

// "GetSystemParameters", "Change" + a list parameter's name, "SetDateOfTPV" and "SetAssetsDate" of a session;
// nullopt for any other method.
[[nodiscard]] std::optional<std::string> AnswerSystemParameters(DemoSession& session, const DemoRequest& request);

} // namespace DemoFeatures
