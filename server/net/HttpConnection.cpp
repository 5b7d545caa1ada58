/*
 * Serves one REST connection. It feeds socket bytes to the HttpRequestReader and checks the path,
 * method and envelope of each complete request. It then submits the request to the core and writes
 * the answer, or an error reply with a JSON body. Only one request is handled at a time; a later
 * one waits in the reader until the connection is no longer busy.
 */
#include "net/HttpConnection.h"

#include "net/RequestEnvelope.h"
#include "protocol/TcpFrame.h"

#include <QTcpSocket>

namespace {

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    // Any status not listed gets a generic phrase.
    default: return "Error";
    }
}

} // namespace

HttpConnection::HttpConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket)
    : ServerConnection(core, id, socket, DemoTransport::Rest), m_reader(TcpFrame::MaxMessageBytes)
{
}

void HttpConnection::readInput()
{
    // handle() sets busy, so at most one request is taken per pass. Further pipelined bytes wait
    // in the reader.
    while (!busy() && !closing()) {
        switch (m_reader.next()) {
        case HttpRequestReader::Step::Request:
            handle(m_reader.takeRequest());
            continue;
        case HttpRequestReader::Step::Refused:
            logRefusal(m_reader.refusal().message);
            // Setting busy stops the loop and any further reading, and the refusal reply closes
            // the connection.
            setBusy();
            reply(m_reader.refusal().status, {ErrorReply(m_reader.refusal().message)}, true);
            return;
        case HttpRequestReader::Step::NeedMore:
            break;
        }
        // The reader clears the flag when it is taken, so 100 Continue goes out at most once per
        // request.
        if (m_reader.takeContinueWanted())
            send(std::string("HTTP/1.1 100 Continue\r\n\r\n"));
        const qint64 available = m_socket->bytesAvailable();
        if (available <= 0)
            return;
        // Reads at most 1,048,576 bytes per step, so the reader can refuse an oversized head
        // before the rest is buffered.
        const QByteArray bytes = m_socket->read(std::min<qint64>(available, qint64(1) << 20));
        m_reader.feed(bytes.constData(), std::size_t(bytes.size()));
    }
}

void HttpConnection::handle(HttpRequest request)
{
    setBusy();
    m_keepAlive = request.keepAlive;
    QByteArray path = request.target;
    // The query is cut before percent-decoding, so an encoded %3F stays part of the path. For
    // example, /datasnap/rest/TTarvikMethods/%22Execute%22?x=1 matches ExecutePath.
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    path = QByteArray::fromPercentEncoding(path);
    // The path is checked before the method, so a GET to another path gets 404, not 405.
    if (path.toStdString() != ExecutePath) {
        const QString message =
            QStringLiteral("There is nothing at %1; calls are POSTed to /datasnap/rest/TTarvikMethods/\"Execute\".")
                .arg(QString::fromUtf8(path.left(200)));
        logRefusal(message);
        reply(404, {ErrorReply(message)}, false);
        return;
    }
    if (request.method != "POST") {
        const QString message = QStringLiteral("%1 is not served here; calls are POSTed.")
                                    .arg(QString::fromLatin1(request.method.left(20)));
        logRefusal(message);
        reply(405, {ErrorReply(message)}, false, "Allow: POST\r\n");
        return;
    }
    RequestReading reading = ReadRestEnvelope(request.body);
    // Frees the body's memory now that the envelope has been read from it.
    std::string().swap(request.body);
    if (auto* error = std::get_if<QString>(&reading)) {
        logRefusal(*error);
        reply(500, {ErrorReply(*error)}, false);
        return;
    }
    submit(std::move(std::get<DemoRequest>(reading)));
}

void HttpConnection::deliver(AnswerOutcome outcome)
{
    if (outcome.failure) {
        reply(500, {ErrorReply(*outcome.failure)}, false);
        return;
    }
    reply(200, {std::string(ResultReplyOpening), std::move(outcome.answer), std::string(ResultReplyClosing)},
          false);
}

void HttpConnection::reply(int status, std::vector<AnswerText> body, bool close, const char* extraHeaders)
{
    std::size_t length = 0;
    for (const AnswerText& piece : body)
        length += piece.size();
    // A client that did not ask for keep-alive always gets Connection: close.
    close = close || !m_keepAlive;
    std::string head = "HTTP/1.1 " + std::to_string(status) + ' ' + reasonPhrase(status) +
                       "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                       std::to_string(length) + "\r\n" + extraHeaders +
                       (close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n");
    // Close before the pieces go out, so the connection never reads on after a reply that ends it.
    if (close)
        closeAfterSending();
    body.insert(body.begin(), AnswerText(std::move(head)));
    send(std::move(body));
}
