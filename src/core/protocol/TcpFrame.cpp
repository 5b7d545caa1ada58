/*
 * Builds and reads the frames of the TCP transport. Header and ReadLength convert between a byte
 * count and its four big-endian bytes, RequestJson puts one call into the request object, and
 * Frame puts the header before the message. The methods client sends Frame(RequestJson(...)) and
 * reads each reply's length with ReadLength.
 */
#include "protocol/TcpFrame.h"

namespace TcpFrame {

std::string Header(std::size_t length)
{
    // The most significant byte goes first: a length of 300 gives the bytes 0, 0, 1, 0x2C.
    const auto value = std::uint32_t(length);
    return {char((value >> 24) & 0xFF), char((value >> 16) & 0xFF), char((value >> 8) & 0xFF), char(value & 0xFF)};
}

std::size_t ReadLength(const char* header)
{
    // Each byte goes through unsigned char first, so a byte of 0x80 or more is not sign-extended
    // into the higher bits of the count.
    const auto byte = [header](int i) { return std::size_t(static_cast<unsigned char>(header[i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

std::string RequestJson(const QString& hash, const QString& method, const ordered_json& parameters,
                        const ordered_json& responseData)
{
    ordered_json request = ordered_json::object();
    request["method"] = ExecuteMethod;
    ordered_json& params = request["params"] = ordered_json::array();
    params.push_back(hash.toStdString());
    params.push_back(method.toStdString());
    // A null value is sent as an empty object, so the third and fourth parameters are always
    // objects and never null.
    params.push_back(parameters.is_null() ? ordered_json::object() : parameters);
    params.push_back(responseData.is_null() ? ordered_json::object() : responseData);
    // As for the REST body: a caller's JSON holding invalid UTF-8 is sent with replacements, never thrown mid-call.
    return request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Frame(std::string_view message)
{
    std::string frame = Header(message.size());
    frame.append(message);
    return frame;
}

} // namespace TcpFrame
