#pragma once

#include "erp/DemoRequest.h"

#include <string>

class DemoErpData;
class DemoSession;

namespace DemoFeatures {

// The largest picture "GetGraph" draws, per side; larger requests are scaled down to it, keeping the shape.
inline constexpr int MaxGraphSide = 4000;

// "GetGraph": a PNG chart of the demo data at the requested size. A graph that needs a record first asks for
// it with a transport browse (trtRequest) and draws when the request comes again with the picked row.
[[nodiscard]] std::string AnswerGraph(const DemoSession& session, const DemoErpData& data, const DemoRequest& request);

} // namespace DemoFeatures
