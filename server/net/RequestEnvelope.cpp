/*
 * Turns a REST body or a TCP message into a DemoRequest, or into the text of a refusal. Both
 * readers first run parseLimited, which parses JSON under a callback that counts nesting depth and
 * values and aborts the parse with a private exception once either limit is passed. Each then
 * checks its transport's outer object and hands the four-element call array to readElements, which
 * they share. ErrorReply builds the matching {"error": message} body.
 */
#include "net/RequestEnvelope.h"

#include "protocol/TcpFrame.h"

using json = nlohmann::ordered_json;

namespace {

// Nesting and size limits of a request: far beyond what any client sends, low enough that a hostile body can
// neither exhaust the stack nor turn a few bytes of input into gigabytes of parsed values.
constexpr int MaxDepth = 64;
constexpr std::size_t MaxValues = std::size_t(4) << 20;

// Thrown from the parser callback to stop the parse at once; it is not a json::exception, so it is
// caught on its own and its reason is returned unchanged.
struct TooComplex
{
    QString reason;
};

std::variant<json, QString> parseLimited(std::string_view text)
{
    std::size_t values = 0;
    // Called for every parse event with the current depth; it always returns true, so no value is
    // dropped and only the two limits can end the parse early.
    const json::parser_callback_t limit = [&values](int depth, json::parse_event_t event, json&) {
        if (depth > MaxDepth)
            throw TooComplex{QStringLiteral("The request is nested more than %1 levels deep.").arg(MaxDepth)};
        // Only value events count, and the count is checked as it grows, so a body holding too
        // many values is refused as soon as it passes MaxValues rather than after it is fully
        // built.
        if (event == json::parse_event_t::value && ++values > MaxValues)
            throw TooComplex{QStringLiteral("The request holds more than %1 values.").arg(MaxValues)};
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), limit);
    } catch (const TooComplex& refusal) {
        return refusal.reason;
    } catch (const json::exception& error) {
        QString detail = QString::fromUtf8(error.what());
        // nlohmann starts its messages with "[json.exception.parse_error.101] "; the rest is what a reader needs.
        const qsizetype close = detail.indexOf(QStringLiteral("] "));
        if (detail.startsWith(u'[') && close > 0)
            detail = detail.mid(close + 2);
        return QStringLiteral("The request is not valid JSON: %1").arg(detail);
    }
}

// The four call elements in `elements`, named after `arrayName` in messages.
RequestReading readElements(const json& elements, const QString& arrayName)
{
    // Checks run in element order and the first failure is reported; element numbers in the
    // messages count from 1.
    if (!elements.is_array() || elements.size() != 4)
        return QStringLiteral("\"%1\" must be an array of four elements: hash, method, parameters and response data.")
            .arg(arrayName);
    if (!elements[0].is_string())
        return QStringLiteral("The hash (element 1 of \"%1\") must be a string.").arg(arrayName);
    if (!elements[1].is_string())
        return QStringLiteral("The method (element 2 of \"%1\") must be a string.").arg(arrayName);
    const json& parameters = elements[2];
    // A null parameters element is accepted and leaves request.parameters as default-constructed,
    // as a null element 4 does for responseData below.
    if (!parameters.is_object() && !parameters.is_null())
        return QStringLiteral("The parameters (element 3 of \"%1\") must be a JSON object.").arg(arrayName);
    DemoRequest request;
    // get_ref reads the string in place and throws for any other type, so the is_string checks
    // above must come first.
    request.hash = QString::fromStdString(elements[0].get_ref<const std::string&>());
    request.method = QString::fromStdString(elements[1].get_ref<const std::string&>());
    if (parameters.is_object())
        request.parameters = parameters;
    if (!elements[3].is_null())
        request.responseData = elements[3];
    return request;
}

} // namespace

RequestReading ReadRestEnvelope(std::string_view body)
{
    auto parsed = parseLimited(body);
    if (auto* error = std::get_if<QString>(&parsed))
        return *error;
    const json& root = std::get<json>(parsed);
    const auto member = root.is_object() ? root.find("_parameters") : root.end();
    // One message covers both a root that is not an object and an object without "_parameters".
    if (!root.is_object() || member == root.end())
        return QStringLiteral("The request must be a JSON object with the member \"_parameters\".");
    return readElements(*member, QStringLiteral("_parameters"));
}

RequestReading ReadTcpRequest(std::string_view message)
{
    auto parsed = parseLimited(message);
    if (auto* error = std::get_if<QString>(&parsed))
        return *error;
    const json& root = std::get<json>(parsed);
    if (!root.is_object())
        return QStringLiteral("The request must be a JSON object with the members \"method\" and \"params\".");
    const auto method = root.find("method");
    // A missing, non-string or different "method" all produce the same refusal; the name must
    // match TcpFrame::ExecuteMethod exactly.
    if (method == root.end() || !method->is_string() || method->get_ref<const std::string&>() != TcpFrame::ExecuteMethod)
        return QStringLiteral("The request's \"method\" must be \"%1\".")
            .arg(QLatin1StringView(TcpFrame::ExecuteMethod.data(), qsizetype(TcpFrame::ExecuteMethod.size())));
    const auto params = root.find("params");
    // The type of "params" is not checked here; readElements refuses anything but a four-element
    // array.
    if (params == root.end())
        return QStringLiteral("The request has no \"params\".");
    return readElements(*params, QStringLiteral("params"));
}

std::string ErrorReply(const QString& message)
{
    json reply = json::object();
    reply["error"] = message.toStdString();
    // Compact output; the replace handler substitutes invalid UTF-8 instead of throwing, so
    // building an error reply cannot itself fail on odd text. ErrorReply("x") gives {"error":"x"}.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
