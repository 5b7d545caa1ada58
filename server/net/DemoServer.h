#pragma once

#include "erp/DemoRequest.h"
#include "net/DemoServerOptions.h"

#include <QSslCertificate>
#include <QString>

#include <memory>

class DemoServerCore;
struct DemoServerTls;
class QThread;
class QThreadPool;
class RequestLog;

// The demo Korvex server: REST (HTTP or HTTPS) and TCP listeners on a thread of their own, so that a client
// in the same process may call it synchronously from any thread, the UI thread included. Requests are answered
// by the handler on worker threads.
class DemoServer final
{
public:
    DemoServer(DemoServerOptions options, std::shared_ptr<KorvexRequestHandler> handler);
    // A server answering with the demo ERP made from options.erp.
    explicit DemoServer(DemoServerOptions options);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Starts listening and returns once both listeners are open; false with the reason otherwise. Call it
    // from any thread but the server's own; a started server is not started again.
    [[nodiscard]] bool Start(QString* error);
    // Closes the listeners and every connection and waits for the answers being made. Safe to call twice.
    void Stop();

    [[nodiscard]] bool isRunning() const { return m_core != nullptr; }
    [[nodiscard]] const QString& host() const { return m_options.host; }
    // The ports listened on, the real ones when 0 was asked; 0 while stopped.
    [[nodiscard]] quint16 restPort() const { return m_restPort; }
    [[nodiscard]] quint16 tcpPort() const { return m_tcpPort; }
    // "https" when REST is served over TLS, otherwise "http".
    [[nodiscard]] QString restScheme() const;
    // The certificate REST is served with; null over plain HTTP.
    [[nodiscard]] const QSslCertificate& certificate() const { return m_certificate; }
    [[nodiscard]] const DemoServerOptions& options() const { return m_options; }

private:
    [[nodiscard]] bool prepareTls(QString* error);

    DemoServerOptions m_options;
    std::shared_ptr<KorvexRequestHandler> m_handler;
    std::shared_ptr<RequestLog> m_log;
    std::unique_ptr<QThreadPool> m_workers;
    std::unique_ptr<QThread> m_thread;
    DemoServerCore* m_core = nullptr; // lives on m_thread
    QSslCertificate m_certificate;
    std::unique_ptr<DemoServerTls> m_tls; // set while REST is served over TLS
    quint16 m_restPort = 0;
    quint16 m_tcpPort = 0;
};
