/*
 * Declares the four navigation answers. Each takes the demo data, the caller's session and the
 * request, and returns the JSON text of one result object. A refusal comes back as an error
 * result, never as an exception.
 */
#pragma once

#include "erp/DemoErpData.h"
#include "erp/DemoRequest.h"
#include "erp/DemoSession.h"

#include <string>

// The main tree and the datascopes: "GetMainTree", "GetDatascopes", "GetDatascope", "GetDatascopeTreeNode".
namespace DemoNavigation {

[[nodiscard]] std::string GetMainTree(const DemoErpData& data, const DemoSession& session,
                                      const DemoRequest& request);
[[nodiscard]] std::string GetDatascopes(const DemoErpData& data, const DemoSession& session, const DemoRequest& request);
[[nodiscard]] std::string GetDatascope(const DemoErpData& data, const DemoSession& session, const DemoRequest& request);
[[nodiscard]] std::string GetDatascopeTreeNode(const DemoErpData& data, const DemoSession& session,
                                               const DemoRequest& request);

} // namespace DemoNavigation
