#pragma once

#include "erp/DemoRequest.h"

#include <QString>

#include <string>
#include <string_view>
#include <variant>

// A request as read off the wire: the call, or the reason it was refused (sent back as {"error": reason}).
using RequestReading = std::variant<DemoRequest, QString>;

// Reads a REST body {"_parameters": [hash, method, parameters, response data]}. The client escapes every
// string to ASCII; any valid JSON is read, so unescaped UTF-8 works as well.
[[nodiscard]] RequestReading ReadRestEnvelope(std::string_view body);
// Reads a TCP message {"method": "TTarvikMethods.Execute", "params": [hash, method, parameters, response data]}.
[[nodiscard]] RequestReading ReadTcpRequest(std::string_view message);

// The reply bodies both transports send: {"error": message}, and the two pieces around an answer that make
// {"result": [answer]}.
[[nodiscard]] std::string ErrorReply(const QString& message);
inline constexpr std::string_view ResultReplyOpening = "{\"result\":[";
inline constexpr std::string_view ResultReplyClosing = "]}";
