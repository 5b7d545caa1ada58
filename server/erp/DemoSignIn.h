/*
 * Declares the sign-in handlers; each takes the parsed request and returns the JSON answer as a
 * string.
 */
#pragma once

#include "erp/DemoErpData.h"
#include "erp/DemoRequest.h"
#include "erp/DemoSession.h"
#include "erp/DemoSessions.h"

#include <string>

// Sign-in and the choice of database: "Login", "GetDatabases", "ChangeDatabase", "GetUserInfo",
// "GetTranslatedText".
namespace DemoSignIn {

[[nodiscard]] std::string Login(const DemoErpData& data, DemoSessions& sessions, const DemoRequest& request);
[[nodiscard]] std::string GetDatabases(const DemoErpData& data, const DemoSession& session, const DemoRequest& request);
// The only handler that may change its session: a successful switch sets the session's database.
[[nodiscard]] std::string ChangeDatabase(const DemoErpData& data, DemoSession& session, const DemoRequest& request);
[[nodiscard]] std::string GetUserInfo(const DemoErpData& data, const DemoSession& session, const DemoRequest& request);
[[nodiscard]] std::string GetTranslatedText(const DemoSession& session, const DemoRequest& request);

} // namespace DemoSignIn
