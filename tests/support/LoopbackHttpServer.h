#pragma once

#include "RecordedRequest.h"
#include "ScriptedAnswer.h"
#include "SelfSignedCertificate.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QList>
#include <QString>

class LoopbackScript;
class QThread;

// An HTTP/1.1 server on 127.0.0.1 and a free port for the tests, plain or over TLS. It runs on a thread of
// its own, because the client under test blocks the thread that calls it. It plays the answers scripted for
// it in order and records every request; a request it has no answer for gets a 599 and is flagged, so that a
// test fails on anything it did not expect.
class LoopbackHttpServer final
{
public:
    LoopbackHttpServer();
    // HTTPS with this certificate and its key.
    explicit LoopbackHttpServer(const SelfSignedCertificate& identity);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] static QString host() { return QStringLiteral("127.0.0.1"); }
    [[nodiscard]] quint16 port() const { return m_port; }

    void enqueue(ScriptedAnswer answer);

    [[nodiscard]] QList<RecordedRequest> requests() const;
    [[nodiscard]] qsizetype requestCount() const;
    [[nodiscard]] bool waitForRequests(qsizetype count,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // A request came that no answer was scripted for, or bytes that were no HTTP request.
    [[nodiscard]] bool hadUnexpectedRequest() const;
    // Scripted answers that no request has taken yet.
    [[nodiscard]] qsizetype pendingAnswers() const;
    // TCP connections accepted so far, whether or not a request came by them.
    [[nodiscard]] int connectionCount() const;
    // What went otherwise than scripted: each unexpected request by its request line, and the answers no
    // request took. Empty when everything went as scripted, so a test ends with
    // QVERIFY2(deviations().isEmpty(), ...).
    [[nodiscard]] QString deviations() const;

private:
    void start(std::optional<SelfSignedCertificate> identity);

    std::unique_ptr<LoopbackScript> m_script;
    std::unique_ptr<QThread> m_thread;
    quint16 m_port = 0;
};
