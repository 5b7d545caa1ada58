/*
 * Builds answers by value: the static makers set a status, body and headers, and each modifier
 * copies the answer and changes one setting, so calls chain, as in
 * json(body).after(delay).closingConnection(). wireHead and wireBody turn the settings into the
 * bytes sent: a status line with a phrase from reasonPhrase, the scripted headers in the order
 * added, one Content-Length, then the body or its first part.
 */
#include "ScriptedAnswer.h"

#include "Compression.h"

namespace {

QByteArray reasonPhrase(int status)
{
    // Codes not listed still get a well-formed status line, with "Status" as their phrase.
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 301:
        return QByteArrayLiteral("Moved Permanently");
    case 302:
        return QByteArrayLiteral("Found");
    case 307:
        return QByteArrayLiteral("Temporary Redirect");
    case 308:
        return QByteArrayLiteral("Permanent Redirect");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 401:
        return QByteArrayLiteral("Unauthorized");
    case 403:
        return QByteArrayLiteral("Forbidden");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 500:
        return QByteArrayLiteral("Internal Server Error");
    case 502:
        return QByteArrayLiteral("Bad Gateway");
    // Matches the 599 that LoopbackScript::take hands to a request no answer was scripted for.
    case 599:
        return QByteArrayLiteral("Unexpected Request");
    default:
        return QByteArrayLiteral("Status");
    }
}

} // namespace

ScriptedAnswer ScriptedAnswer::json(const QByteArray& body)
{
    return status(200, body);
}

ScriptedAnswer ScriptedAnswer::result(const QByteArray& answer)
{
    return json("{\"result\":[" + answer + "]}");
}

ScriptedAnswer ScriptedAnswer::largeResult(qsizetype bodySize)
{
    static constexpr char Head[] = "{\"result\":[\"";
    static constexpr char Tail[] = "\"]}";
    // Head and Tail take 15 bytes together, so largeResult(100) fills 85 bytes of the string and
    // the body is exactly 100 bytes; a size below 15 fails the assertion in debug builds.
    const qsizetype fixed = qsizetype(sizeof(Head) - 1 + sizeof(Tail) - 1);
    Q_ASSERT(bodySize >= fixed);
    static constexpr char Cycle[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:-_+=()[]<>!?";
    static constexpr qsizetype CycleLength = sizeof(Cycle) - 1; // 79, prime
    QByteArray body;
    body.reserve(bodySize);
    body.append(Head);
    for (qsizetype i = 0; i < bodySize - fixed; ++i)
        body.append(Cycle[i % CycleLength]);
    body.append(Tail);
    return json(body);
}

ScriptedAnswer ScriptedAnswer::status(int status, const QByteArray& body, const QByteArray& contentType)
{
    ScriptedAnswer answer;
    answer.m_status = status;
    answer.m_body = body;
    // An empty content type, as redirect passes, leaves the Content-Type header out.
    if (!contentType.isEmpty())
        answer.m_headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return answer;
}

ScriptedAnswer ScriptedAnswer::redirect(int status, const QByteArray& location)
{
    // No body, so the redirect goes out with Content-Length: 0 and a Location header only.
    ScriptedAnswer answer = ScriptedAnswer::status(status, {}, {});
    answer.m_headers.append({QByteArrayLiteral("Location"), location});
    return answer;
}

ScriptedAnswer ScriptedAnswer::hang()
{
    ScriptedAnswer answer;
    // hang, closeWithoutAnswer and respond keep the defaults of status 200 and an empty body; only
    // their flag or responder differs.
    answer.m_hang = true;
    return answer;
}

ScriptedAnswer ScriptedAnswer::closeWithoutAnswer()
{
    ScriptedAnswer answer;
    answer.m_closeUnanswered = true;
    return answer;
}

ScriptedAnswer ScriptedAnswer::respond(Responder responder)
{
    ScriptedAnswer answer;
    answer.m_responder = std::move(responder);
    return answer;
}

ScriptedAnswer ScriptedAnswer::after(std::chrono::milliseconds delay) const
{
    ScriptedAnswer answer = *this;
    answer.m_delay = delay;
    return answer;
}

ScriptedAnswer ScriptedAnswer::stalledAfter(qsizetype bytes) const
{
    ScriptedAnswer answer = *this;
    // Clamped to the body as it is now: stalledAfter(50) on a 10-byte body sends all 10 and a
    // negative count sends none, while the head still announces the whole body.
    answer.m_stallAfter = qBound(qsizetype(0), bytes, m_body.size());
    return answer;
}

ScriptedAnswer ScriptedAnswer::closingConnection() const
{
    ScriptedAnswer answer = *this;
    // Checked so that calling closingConnection twice adds the header only once.
    if (!answer.m_close)
        answer.m_headers.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("close")});
    answer.m_close = true;
    return answer;
}

ScriptedAnswer ScriptedAnswer::dripped(std::chrono::milliseconds interval) const
{
    ScriptedAnswer answer = *this;
    answer.m_drip = interval;
    return answer;
}

ScriptedAnswer ScriptedAnswer::claiming(qint64 length) const
{
    ScriptedAnswer answer = *this;
    answer.m_claimedLength = length;
    return answer;
}

ScriptedAnswer ScriptedAnswer::compressed(const QByteArray& encoding) const
{
    ScriptedAnswer answer = *this;
    // The body itself is replaced, so wireHead's Content-Length counts the compressed bytes.
    answer.m_body = Compression::Encode(m_body, encoding);
    answer.m_headers.append({QByteArrayLiteral("Content-Encoding"), encoding});
    return answer;
}

ScriptedAnswer ScriptedAnswer::compressedFiller(const QByteArray& encoding, qint64 expandedBytes)
{
    ScriptedAnswer answer = json(Compression::EncodedFillerResult(encoding, expandedBytes));
    answer.m_headers.append({QByteArrayLiteral("Content-Encoding"), encoding});
    return answer;
}

QByteArray ScriptedAnswer::wireHead() const
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reasonPhrase(m_status) + "\r\n";
    for (const auto& [name, value] : m_headers)
        bytes += name + ": " + value + "\r\n";
    // A claimed length wins over the body's size: claiming(1000) on a 10-byte body announces 1000
    // bytes and sends 10.
    const qint64 length = m_claimedLength >= 0 ? m_claimedLength : m_body.size();
    // Written last and only here; the makers and modifiers never script a Content-Length of their
    // own, so an answer carries exactly one.
    bytes += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    return bytes;
}

QByteArray ScriptedAnswer::wireBody() const
{
    // A negative m_stallAfter means no stall was asked for, and the whole body is sent.
    return m_stallAfter >= 0 ? m_body.left(m_stallAfter) : m_body;
}
