#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// Reading the head of an HTTP response line by line, as the server sent it: the status line and the few
// header fields the REST transport acts on. The bytes come from the network and are treated as hostile.
namespace HttpResponseHead {

struct StatusLine
{
    int code = 0;
    QString reason; // the server's phrase, or the usual one for the code when it sent none
};

// "HTTP/1.1 502 Bad Gateway\r\n" gives {502, "Bad Gateway"}; nullopt for a line that is no status line.
[[nodiscard]] std::optional<StatusLine> ParseStatusLine(std::string_view line);
// The value of the header line "Name: value\r\n", trimmed, when its name is `name` in any letter case.
[[nodiscard]] std::optional<std::string_view> FieldValue(std::string_view line, std::string_view name);
// A Content-Length value; nullopt when it is not a plain decimal number that fits.
[[nodiscard]] std::optional<std::uint64_t> ParseLength(std::string_view value);
// The usual reason phrase of a status code; empty for codes without one here.
[[nodiscard]] QString UsualReason(int code);

} // namespace HttpResponseHead
