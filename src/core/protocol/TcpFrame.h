#pragma once

#include "protocol/KorvexCall.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The framing of the TCP transport: every message is a 4-byte big-endian byte count followed by that many
// bytes of UTF-8 JSON. Requests are {"method": "TTarvikMethods.Execute", "params": [hash, method, parameters,
// response data]}; replies are {"result": [answer]} or {"error": "..."}. docs/tcp-transport.md describes it.
namespace TcpFrame {

inline constexpr std::size_t HeaderBytes = 4;
// The largest message either side accepts; a bigger one is refused and the connection closed.
inline constexpr std::size_t MaxMessageBytes = std::size_t(256) << 20;
// The only method a request may name.
inline constexpr std::string_view ExecuteMethod = "TTarvikMethods.Execute";

// The four header bytes announcing `length` bytes of message.
[[nodiscard]] std::string Header(std::size_t length);
// The byte count a header announces; `header` holds at least HeaderBytes bytes.
[[nodiscard]] std::size_t ReadLength(const char* header);
// The message JSON of one call, compact UTF-8 (not escaped to ASCII: the frame carries bytes, not text).
[[nodiscard]] std::string RequestJson(const QString& hash, const QString& method, const ordered_json& parameters,
                                      const ordered_json& responseData);
[[nodiscard]] inline std::string RequestJson(const KorvexCall& call)
{
    return RequestJson(call.hash, call.method, call.parameters, call.responseData);
}
// A whole frame: header and message.
[[nodiscard]] std::string Frame(std::string_view message);

} // namespace TcpFrame
