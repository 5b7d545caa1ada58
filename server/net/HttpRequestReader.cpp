/*
 * Parses HTTP/1.0 and 1.1 requests piece by piece from a byte buffer. next() first completes the
 * head through readHead, which checks the request line and header fields and takes the body length
 * from Content-Length. It then waits until that many body bytes are buffered. Limits on head size,
 * header count and body size end in a refusal that holds a status and a message. Bytes beyond one
 * request stay buffered for the next call.
 */
#include "net/HttpRequestReader.h"

#include <charconv>

namespace {

bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Control bytes, space, DEL and above, and the HTTP separators all end a token; empty text
        // is never a token.
        if (u <= 32 || u >= 127 || std::string_view("()<>@,;:\\\"/[]?={}").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray& lowerCaseName) const
{
    // Names are stored lower-case. The first matching field wins, and an absent field gives an
    // empty value.
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName)
            return value;
    }
    return {};
}

bool HttpRequestReader::takeContinueWanted()
{
    const bool wanted = m_continueWanted;
    m_continueWanted = false;
    return wanted;
}

HttpRequestReader::Step HttpRequestReader::refuse(int status, QString message)
{
    m_refusal = HttpRefusal{status, std::move(message)};
    return Step::Refused;
}

HttpRequestReader::Step HttpRequestReader::next()
{
    if (!m_haveHead) {
        const Step head = readHead();
        if (head != Step::Request)
            return head;
    }
    // m_haveHead keeps the parsed head across calls, so a body that arrives in pieces does not
    // cause the head to be parsed again.
    if (m_buffer.size() < m_bodyLength)
        return Step::NeedMore;
    m_request.body.assign(m_buffer, 0, m_bodyLength);
    // Whatever follows the body stays buffered as the start of the next request.
    m_buffer.erase(0, m_bodyLength);
    m_haveHead = false;
    m_continueWanted = false;
    m_scanned = 0;
    return Step::Request;
}

HttpRequestReader::Step HttpRequestReader::readHead()
{
    // Empty lines before a request are allowed and skipped.
    std::size_t start = 0;
    // Only whole CRLF pairs are skipped. m_scanned is reset because the erase shifts every offset.
    while (start + 1 < m_buffer.size() && m_buffer[start] == '\r' && m_buffer[start + 1] == '\n')
        start += 2;
    if (start > 0) {
        m_buffer.erase(0, start);
        m_scanned = 0;
    }
    // The search resumes 3 bytes before the previous end, so a terminator split across reads is
    // still found. After 100 bytes ending in \r\n\r, the search starts at 97.
    const std::size_t end = m_buffer.find("\r\n\r\n", m_scanned > 3 ? m_scanned - 3 : 0);
    if (end == std::string::npos) {
        m_scanned = m_buffer.size();
        // With no terminator yet, a buffer past MaxHeadBytes is refused at once rather than
        // waiting for more.
        if (m_buffer.size() > MaxHeadBytes)
            return refuse(431, QStringLiteral("The request head is longer than %1 bytes.").arg(MaxHeadBytes));
        return Step::NeedMore;
    }
    if (end + 4 > MaxHeadBytes)
        return refuse(431, QStringLiteral("The request head is longer than %1 bytes.").arg(MaxHeadBytes));

    const QByteArray head(m_buffer.data(), qsizetype(end));
    const QList<QByteArray> lines = head.split('\n');
    m_request = HttpRequest();
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    // Needs exactly three space-separated parts: a token method, a nonempty target, and a version
    // starting with HTTP/.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty() ||
        !requestLine[2].startsWith("HTTP/"))
        return refuse(400, QStringLiteral("The request line is not an HTTP/1.1 request line."));
    const QByteArray version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(505, QStringLiteral("Only HTTP/1.0 and HTTP/1.1 are served."));
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    // Each line after the request line counts as one field.
    if (lines.size() - 1 > MaxHeaders)
        return refuse(431, QStringLiteral("The request has more than %1 header fields.").arg(MaxHeaders));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, a leading colon, or a name holding spaces (such as a folded
        // continuation line) is malformed.
        if (colon <= 0 || !isToken(line.left(colon)))
            return refuse(400, QStringLiteral("A header field of the request is malformed."));
        m_request.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
    }

    const QByteArray connection = m_request.header("connection").toLower();
    // HTTP/1.1 keeps the connection unless Connection mentions close; HTTP/1.0 keeps it only when
    // keep-alive is mentioned.
    m_request.keepAlive = version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    const QByteArray encoding = m_request.header("transfer-encoding").toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return refuse(501, QStringLiteral("Transfer-Encoding %1 is not supported; send Content-Length.")
                               .arg(QString::fromLatin1(encoding)));
    m_bodyLength = 0;
    QByteArray lengthText;
    int lengthHeaders = 0;
    for (const auto& [name, value] : std::as_const(m_request.headers)) {
        if (name == "content-length") {
            // Repeated Content-Length fields pass only when identical: 10 and 10 pass, while 10
            // and 12 are refused.
            if (++lengthHeaders > 1 && value != lengthText)
                return refuse(400, QStringLiteral("The request has conflicting Content-Length fields."));
            lengthText = value;
        }
    }
    if (!lengthText.isEmpty()) {
        unsigned long long length = 0;
        const auto [rest, error] = std::from_chars(lengthText.cbegin(), lengthText.cend(), length);
        // An overflowing length becomes the largest value, so it fails the size check with 413
        // rather than 400. Values such as "12abc" or "-5" get 400.
        if (error == std::errc::result_out_of_range)
            length = ~0ULL;
        else if (error != std::errc() || rest != lengthText.cend())
            return refuse(400, QStringLiteral("The Content-Length of the request is not a number."));
        if (length > m_maxBody)
            return refuse(413, QStringLiteral("The request body is larger than %1 MB.").arg(m_maxBody >> 20));
        m_bodyLength = std::size_t(length);
    }
    m_buffer.erase(0, end + 4);
    m_scanned = 0;
    m_haveHead = true;
    // 100 Continue is wanted only when the body is not already fully buffered.
    m_continueWanted = m_request.header("expect").toLower() == "100-continue" && m_buffer.size() < m_bodyLength;
    // Room for the body as announced, but not more than a little at first: an announcement costs nothing to send.
    if (m_bodyLength > m_buffer.size())
        m_buffer.reserve(std::min(m_bodyLength, std::size_t(16) << 20));
    return Step::Request;
}
