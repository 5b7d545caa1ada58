#pragma once

#include "RecordedRequest.h"

#include <chrono>
#include <functional>
#include <QByteArray>
#include <QList>
#include <QPair>

// One answer the loopback server plays to one request: a status, headers and a body, sent at once, after a
// delay, cut short, or never.
class ScriptedAnswer final
{
public:
    using Responder = std::function<ScriptedAnswer(const RecordedRequest&)>;

    // 200 with a JSON body.
    [[nodiscard]] static ScriptedAnswer json(const QByteArray& body);
    // 200 with {"result":[answer]}.
    [[nodiscard]] static ScriptedAnswer result(const QByteArray& answer);
    // 200 with {"result":["..."]} of exactly `bodySize` bytes. The string runs through a cycle whose length
    // is no power of two, so a chunk lost, doubled or put out of order on the way shows in the bytes
    // received.
    [[nodiscard]] static ScriptedAnswer largeResult(qsizetype bodySize);
    // Any status with a body: an HTTP error, a page that is not JSON.
    [[nodiscard]] static ScriptedAnswer
    status(int status, const QByteArray& body,
           const QByteArray& contentType = QByteArrayLiteral("application/json"));
    // A redirect to another path of the same server.
    [[nodiscard]] static ScriptedAnswer redirect(int status, const QByteArray& location);
    // Reads the request and never answers; the connection stays open until the client gives up.
    [[nodiscard]] static ScriptedAnswer hang();
    // Reads the request and closes the connection without sending a byte.
    [[nodiscard]] static ScriptedAnswer closeWithoutAnswer();
    // Built from the request when it arrives, for answers that depend on what was sent; a delay belongs on
    // the answer it builds. The responder runs on the server's thread, maybe after the test function has
    // returned, so it captures by value.
    [[nodiscard]] static ScriptedAnswer respond(Responder responder);

    // This answer sent only after `delay`, without holding up the server meanwhile.
    [[nodiscard]] ScriptedAnswer after(std::chrono::milliseconds delay) const;
    // This answer's headers (announcing the whole body) and the first `bytes` of its body, and then nothing.
    [[nodiscard]] ScriptedAnswer stalledAfter(qsizetype bytes) const;
    // This answer with "Connection: close", the server closing the connection once it is sent.
    [[nodiscard]] ScriptedAnswer closingConnection() const;
    // This answer's headers at once, then its body one byte every `interval`: never silent for long, never done
    // soon.
    [[nodiscard]] ScriptedAnswer dripped(std::chrono::milliseconds interval) const;
    // This answer announcing a body of `length` bytes; the body it has is sent, and then nothing more.
    [[nodiscard]] ScriptedAnswer claiming(qint64 length) const;
    // This answer's body compressed with the Content-Encoding "gzip" or "deflate".
    [[nodiscard]] ScriptedAnswer compressed(const QByteArray& encoding) const;
    // 200 with {"result":["   ...   "]} that is `expandedBytes` long once expanded, sent compressed.
    [[nodiscard]] static ScriptedAnswer compressedFiller(const QByteArray& encoding, qint64 expandedBytes);

    [[nodiscard]] bool hangs() const { return m_hang; }
    [[nodiscard]] bool closesUnanswered() const { return m_closeUnanswered; }
    [[nodiscard]] std::chrono::milliseconds dripInterval() const { return m_drip; }
    [[nodiscard]] const Responder& responder() const { return m_responder; }
    [[nodiscard]] std::chrono::milliseconds delay() const { return m_delay; }
    [[nodiscard]] bool stalls() const { return m_stallAfter >= 0 || m_claimedLength > m_body.size(); }
    [[nodiscard]] bool closes() const { return m_close; }
    [[nodiscard]] int statusCode() const { return m_status; }
    [[nodiscard]] const QByteArray& body() const { return m_body; }
    // What goes on the wire: the status line, the headers, and the body or as much of it as is sent.
    [[nodiscard]] QByteArray wireBytes() const { return wireHead() + wireBody(); }
    [[nodiscard]] QByteArray wireHead() const;
    [[nodiscard]] QByteArray wireBody() const;

private:
    int m_status = 200;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    bool m_hang = false;
    bool m_closeUnanswered = false;
    std::chrono::milliseconds m_drip{0};
    qint64 m_claimedLength = -1;
    Responder m_responder;
    std::chrono::milliseconds m_delay{0};
    qsizetype m_stallAfter = -1;
    bool m_close = false;
};
