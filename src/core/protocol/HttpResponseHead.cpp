/*
 * Parses a response head one line at a time: a status line becomes a code and a printable reason,
 * a header line yields its value when the name matches in any case, and a Content-Length value
 * becomes a number. Malformed input gives nullopt rather than an exception, and no state is kept
 * between lines.
 */
#include "protocol/HttpResponseHead.h"

#include <QHash>

#include <algorithm>
#include <cctype>

namespace HttpResponseHead {
namespace {

// Longer phrases are cut: they only go into a message.
constexpr std::size_t MaxReasonChars = 80;

// Strips the blanks around a value together with the line's CR LF ending, so callers may pass
// lines exactly as received.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<StatusLine> ParseStatusLine(std::string_view line)
{
    // HTTP/<major>[.<minor>] SP <3 digits> [SP <reason>]
    if (line.substr(0, 5) != "HTTP/")
        return std::nullopt;
    // The code must follow the first space, and only the "HTTP/" prefix of the version is checked.
    // In "HTTP/1.1 502" the space is at 8, so the line needs at least 12 bytes.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4)
        return std::nullopt;
    const std::string_view code = line.substr(space + 1, 3);
    if (!std::all_of(code.begin(), code.end(), digit))
        return std::nullopt;
    const std::string_view rest = line.substr(space + 4);
    // A fourth digit or any other byte glued to the code, as in "HTTP/1.1 5020", makes the line no
    // status line.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\r' && rest.front() != '\n')
        return std::nullopt;
    StatusLine status;
    status.code = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    QString reason;
    // The phrase is cut to 80 bytes before it is mapped, so a long phrase costs no more than that.
    for (const char c : trimmed(rest).substr(0, MaxReasonChars)) {
        // Latin-1 as HTTP has it; control characters have no place in a message.
        const auto byte = static_cast<unsigned char>(c);
        reason.append(byte < 0x20 || byte == 0x7F ? QChar(u' ') : QChar(char16_t(byte)));
    }
    status.reason = reason.trimmed();
    // A phrase of only blanks or control bytes is empty after trimming and takes the usual phrase,
    // which is empty too for codes missing from the table.
    if (status.reason.isEmpty())
        status.reason = UsualReason(status.code);
    return status;
}

std::optional<std::string_view> FieldValue(std::string_view line, std::string_view name)
{
    if (line.size() <= name.size() || line[name.size()] != ':')
        return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return std::nullopt;
    }
    return trimmed(line.substr(name.size() + 1));
}

std::optional<std::uint64_t> ParseLength(std::string_view value)
{
    // At most nineteen digits keeps the value below 10^19, under the uint64 limit, so the loop
    // cannot overflow. A sign, a blank or an empty value is refused.
    if (value.empty() || value.size() > 19 || !std::all_of(value.begin(), value.end(), digit))
        return std::nullopt;
    std::uint64_t length = 0;
    for (const char c : value)
        length = length * 10 + std::uint64_t(c - '0');
    return length;
}

QString UsualReason(int code)
{
    static const QHash<int, QString> reasons{
        {200, QStringLiteral("OK")},
        {400, QStringLiteral("Bad Request")},
        {401, QStringLiteral("Unauthorized")},
        {403, QStringLiteral("Forbidden")},
        {404, QStringLiteral("Not Found")},
        {405, QStringLiteral("Method Not Allowed")},
        {408, QStringLiteral("Request Timeout")},
        {413, QStringLiteral("Content Too Large")},
        {429, QStringLiteral("Too Many Requests")},
        {500, QStringLiteral("Internal Server Error")},
        {501, QStringLiteral("Not Implemented")},
        {502, QStringLiteral("Bad Gateway")},
        {503, QStringLiteral("Service Unavailable")},
        {504, QStringLiteral("Gateway Timeout")},
    };
    return reasons.value(code);
}

} // namespace HttpResponseHead
