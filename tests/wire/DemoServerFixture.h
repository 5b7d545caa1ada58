#pragma once

#include "net/DemoServer.h"
#include "protocol/KorvexConnection.h"
#include "ScriptedHandler.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>

// The demo server on free loopback ports with a scripted handler, and what the server tests do with it: a
// client connection by either transport, and raw exchanges on a bare socket.
namespace ServerTest {

struct RunningServer
{
    std::shared_ptr<ScriptedHandler> handler = std::make_shared<ScriptedHandler>();
    std::unique_ptr<DemoServer> server;
};

inline DemoServerOptions loopbackOptions()
{
    DemoServerOptions options;
    options.host = QStringLiteral("127.0.0.1");
    options.restPort = 0;
    options.tcpPort = 0;
    return options;
}

// Starts a server; a failure to start is reported in `error` and leaves `server` empty.
inline RunningServer start(const DemoServerOptions& options, QString* error)
{
    RunningServer running;
    running.server = std::make_unique<DemoServer>(options, running.handler);
    if (!running.server->Start(error))
        running.server.reset();
    return running;
}

inline std::unique_ptr<KorvexConnection> connectionTo(const DemoServer& server, TTALNLoginProtocol protocol)
{
    auto connection = std::make_unique<KorvexConnection>();
    connection->LoginProtocol = protocol;
    connection->LoginHTTP = server.restScheme().toUpper();
    connection->LoginHost = server.host();
    connection->LoginPort =
        QString::number(protocol == TTALNLoginProtocol::tlpRest ? server.restPort() : server.tcpPort());
    connection->setTimeout(std::chrono::seconds(20));
    return connection;
}

// Reads from a blocking socket until `done` says the bytes are complete, the peer closes, or 5 s pass.
template <typename Done> QByteArray readUntil(QAbstractSocket& socket, Done&& done)
{
    QByteArray bytes;
    while (!done(bytes)) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
            break;
        bytes += socket.readAll();
    }
    return bytes;
}

// The length of the first whole HTTP answer in `bytes` (head and the body its Content-Length announces), or
// 0 while it is incomplete.
inline qsizetype firstHttpAnswerLength(const QByteArray& bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    const QByteArray head = bytes.left(headEnd + 2).toLower();
    const qsizetype at = head.indexOf("\r\ncontent-length: ");
    if (at < 0)
        return headEnd + 4;
    const qsizetype end = head.indexOf("\r\n", at + 2);
    const qsizetype length = headEnd + 4 + head.mid(at + 18, end - at - 18).toLongLong();
    return bytes.size() >= length ? length : 0;
}

// The HTTP answers in `bytes`, each whole; an incomplete one at the end is left out.
inline QList<QByteArray> httpAnswers(QByteArray bytes)
{
    QList<QByteArray> answers;
    while (const qsizetype length = firstHttpAnswerLength(bytes)) {
        answers.append(bytes.left(length));
        bytes.remove(0, length);
    }
    return answers;
}

// Reads `count` whole HTTP answers and returns all their bytes.
inline QByteArray readHttpAnswers(QAbstractSocket& socket, qsizetype count)
{
    return readUntil(socket, [count](const QByteArray& bytes) { return httpAnswers(bytes).size() >= count; });
}

inline QByteArray readHttpAnswer(QAbstractSocket& socket)
{
    return readHttpAnswers(socket, 1);
}

inline int statusOf(const QByteArray& answer)
{
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : -1;
}

inline QByteArray bodyOf(const QByteArray& answer)
{
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : answer.mid(headEnd + 4);
}

// A POST of `body` to `path` as a plain HTTP client would send it.
inline QByteArray post(const QByteArray& path, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Whether the peer closed the connection (within 5 s).
inline bool closedByPeer(QAbstractSocket& socket)
{
    if (socket.state() == QAbstractSocket::UnconnectedState)
        return true;
    while (socket.waitForReadyRead(5000))
        socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState || socket.error() == QAbstractSocket::RemoteHostClosedError;
}

} // namespace ServerTest

// Ends a test whose handler was called with a request nobody scripted.
#define SERVER_VERIFY_AS_SCRIPTED(handler) QVERIFY2((handler).deviations().isEmpty(), qPrintable((handler).deviations()))
