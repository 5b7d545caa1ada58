/*
 * Serves HTTP requests on one socket from a shared LoopbackScript. readArrived buffers bytes,
 * serveBuffered splits whole requests off with takeRequest, asks the script for the next answer
 * and plays it. m_busy keeps later requests in the buffer while an answer is delayed, dripped or
 * stalled, and the timer that completes the answer calls serveBuffered again. A malformed request
 * gets a 400 and the connection closes, after which m_closed makes every later read drop its
 * bytes.
 */
#include "LoopbackConnection.h"

#include "LoopbackScript.h"
#include "RecordedRequest.h"
#include "ScriptedAnswer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// No request of the client comes near this; a longer head means the bytes are not what the test expects.
constexpr qsizetype MaxHeadBytes = 64 * 1024;

} // namespace

LoopbackConnection::LoopbackConnection(QTcpSocket* socket, LoopbackScript& script, QObject* parent)
    : QObject(parent), m_socket(socket), m_script(script), m_number(script.openConnection())
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &LoopbackConnection::readArrived);
    // The socket is a child of this object, so both go when the client disconnects.
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes may already be waiting, above all once a TLS handshake has finished.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &LoopbackConnection::readArrived);
}

void LoopbackConnection::readArrived()
{
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty() || m_closed)
        return;
    m_lastReadNs = m_script.nowNs();
    // The start time comes from the read that brings the first byte into an empty buffer.
    if (m_buffer.isEmpty())
        m_startedNs = m_lastReadNs;
    m_buffer += bytes;
    serveBuffered();
}

void LoopbackConnection::serveBuffered()
{
    while (!m_busy && !m_closed) {
        RecordedRequest request;
        if (!takeRequest(request))
            return;
        // The request is moved into the script, so a copy is kept for a responder, which builds
        // the real answer from it.
        const RecordedRequest copy = request;
        ScriptedAnswer answer;
        const qsizetype index = m_script.take(std::move(request), answer);
        if (answer.responder())
            answer = answer.responder()(copy);
        // play returns false while an answer is still running or when the connection is closing;
        // the code that completes the answer resumes the loop.
        if (!play(index, answer))
            return;
    }
}

bool LoopbackConnection::takeRequest(RecordedRequest& request)
{
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Once more than MaxHeadBytes have arrived without a blank line, the connection is
        // rejected instead of buffering without end.
        if (m_buffer.size() > MaxHeadBytes)
            reject(request);
        return false;
    }
    request.connection = m_number;
    request.startedNs = m_startedNs;
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    // The request line must split into exactly three parts separated by spaces, such as "POST /x
    // HTTP/1.1".
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        request.body = m_buffer.left(headEnd);
        reject(request);
        return false;
    }
    request.method = requestLine[0];
    request.target = requestLine[1];
    request.version = requestLine[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A colon at index 0 or a missing colon both reject, so every header has a non-empty name.
        // The '\r' left by the split on '\n' is trimmed away.
        if (colon <= 0) {
            reject(request);
            return false;
        }
        request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // The client sends a body with its length announced; anything else (chunks, a broken length) is a fault.
    bool lengthValid = true;
    const QByteArray lengthText = request.header("Content-Length");
    // A missing Content-Length means an empty body, while text such as "12a" fails toLongLong and
    // clears lengthValid.
    const qint64 length = lengthText.isNull() ? 0 : lengthText.toLongLong(&lengthValid);
    if (!lengthValid || length < 0 || !request.header("Transfer-Encoding").isNull()) {
        reject(request);
        return false;
    }
    // Example: a head ending at index 100 with a length of 20 needs 124 buffered bytes; with
    // fewer, the code waits for the next read.
    const qsizetype total = headEnd + 4 + qsizetype(length);
    if (m_buffer.size() < total)
        return false;
    request.body = m_buffer.mid(headEnd + 4, qsizetype(length));
    m_buffer.remove(0, total);
    // Leftover bytes of a next request are dated by the last read. An empty buffer gets -1, and
    // the next read sets the time again.
    m_startedNs = m_buffer.isEmpty() ? -1 : m_lastReadNs;
    return true;
}

void LoopbackConnection::reject(RecordedRequest request)
{
    m_closed = true;
    m_script.recordMalformed(std::move(request));
    m_socket->write(
        ScriptedAnswer::status(400, QByteArrayLiteral("{\"error\":\"loopback server: malformed request\"}"))
            .wireBytes());
    m_socket->disconnectFromHost();
}

bool LoopbackConnection::play(qsizetype index, const ScriptedAnswer& answer)
{
    // m_busy is set before the hangs check, so a hanging answer leaves the connection busy and its
    // buffered requests are never served.
    m_busy = true;
    if (answer.hangs())
        return false;
    if (answer.closesUnanswered()) {
        m_closed = true;
        m_socket->disconnectFromHost();
        return false;
    }
    if (answer.delay().count() > 0) {
        // The answer is captured by value because the timer outlives this call. After sending,
        // serveBuffered picks up requests that arrived in the meantime.
        QTimer::singleShot(answer.delay(), this, [this, index, answer] {
            send(index, answer);
            serveBuffered();
        });
        return false;
    }
    send(index, answer);
    // m_busy is cleared here only when finish ran for an answer that was written whole and neither
    // stalls nor closes. A dripped answer is still running, so it returns false.
    return !m_busy;
}

void LoopbackConnection::send(qsizetype index, const ScriptedAnswer& answer)
{
    if (answer.dripInterval().count() > 0) {
        m_socket->write(answer.wireHead());
        drip(index, answer, 0);
        return;
    }
    m_socket->write(answer.wireBytes());
    finish(index, answer);
}

void LoopbackConnection::drip(qsizetype index, const ScriptedAnswer& answer, qsizetype sent)
{
    // sent counts the body bytes already written. After the last one, finish runs and then the
    // next buffered request is served.
    if (sent >= answer.wireBody().size()) {
        finish(index, answer);
        serveBuffered();
        return;
    }
    QTimer::singleShot(answer.dripInterval(), this, [this, index, answer, sent] {
        m_socket->write(answer.wireBody().mid(sent, 1));
        drip(index, answer, sent + 1);
    });
}

void LoopbackConnection::finish(qsizetype index, const ScriptedAnswer& answer)
{
    // A stalling answer is never marked answered, and m_busy stays true for good.
    if (answer.stalls())
        return; // the rest of the body never comes, and the connection serves nothing more
    m_script.markAnswered(index);
    if (answer.closes()) {
        m_closed = true;
        m_socket->disconnectFromHost(); // after the answer has been written out
        return;
    }
    m_busy = false;
}
