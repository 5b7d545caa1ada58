#pragma once

#include "erp/DemoRequest.h"
#include "net/AnswerOutcome.h"
#include "net/DemoServerOptions.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>

#include <memory>
#include <optional>

class QTcpServer;
class QThreadPool;
class RequestLog;
class ServerConnection;

// The working part of the demo server, living on the server's thread: the two listeners, the open
// connections, and the hand-over of each request to the handler on a worker thread and of its answer back to
// the connection that asked (if it is still there).
class DemoServerCore final : public QObject
{
    Q_OBJECT
public:
    DemoServerCore(const DemoServerOptions& options, std::shared_ptr<KorvexRequestHandler> handler,
                   QThreadPool& workers, std::shared_ptr<RequestLog> log, std::optional<QSslConfiguration> tls);
    ~DemoServerCore() override;

    // Opens both listeners; on failure says why and listens on neither.
    [[nodiscard]] bool listen(const QHostAddress& address, QString* error);
    [[nodiscard]] quint16 restPort() const;
    [[nodiscard]] quint16 tcpPort() const;
    // Closes the listeners and drops every connection; answers still being made are dropped when they come.
    void closeAll();

    // For the connections:
    void submit(ServerConnection& connection, DemoRequest request);
    void logRefusal(DemoTransport transport, const QString& reason);
    void forget(quint64 id) { m_connections.remove(id); }

private:
    void accept(qintptr descriptor, DemoTransport transport);
    void deliver(quint64 id, AnswerOutcome outcome);

    DemoServerOptions m_options;
    std::shared_ptr<KorvexRequestHandler> m_handler;
    QThreadPool& m_workers;
    std::shared_ptr<RequestLog> m_log;
    std::optional<QSslConfiguration> m_tls;
    QTcpServer* m_rest = nullptr;
    QTcpServer* m_tcp = nullptr;
    QHash<quint64, ServerConnection*> m_connections;
    quint64 m_nextId = 1;
};
