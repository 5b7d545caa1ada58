/*
 * Runs the demo server's listeners and connections on one thread, moves each request to the worker
 * pool, and brings each answer back. A Listener hands every accepted descriptor to accept().
 * accept() wraps the descriptor in a plain or TLS socket and in an HttpConnection or
 * TcpConnection, registered under a numeric id. submit() queues a job that waits the configured
 * latency, asks the handler through answerOf, writes the log entry and posts the outcome to the
 * core's thread. There, deliver() passes the outcome on only if that id is still registered.
 */
#include "net/DemoServerCore.h"

#include "net/HttpConnection.h"
#include "net/RequestLog.h"
#include "net/TcpConnection.h"
#include "protocol/ResultTypes.h"
#include "protocol/TcpFrame.h"
#include "ServerLogging.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThreadPool>

#include <thread>

namespace {

// A listener that hands each accepted socket descriptor to the core, which makes the socket (plain or TLS).
class Listener final : public QTcpServer
{
public:
    Listener(std::function<void(qintptr)> accept, QObject* parent) : QTcpServer(parent), m_accept(std::move(accept))
    {
    }

protected:
    // Overriding incomingConnection skips QTcpServer's own socket creation, so the core can choose
    // a QSslSocket for REST over TLS.
    void incomingConnection(qintptr descriptor) override { m_accept(descriptor); }

private:
    std::function<void(qintptr)> m_accept;
};

// The answer as the transports send it, or a failure when it is too large for any client to take.
AnswerOutcome answerOf(KorvexRequestHandler& handler, const DemoRequest& request)
{
    AnswerOutcome outcome;
    // A std::exception from the handler becomes a failure text naming the method, instead of
    // leaving the worker job.
    try {
        outcome.answer = handler.Answer(request);
    } catch (const std::exception& error) {
        outcome.failure = QStringLiteral("The server failed to answer %1: %2")
                              .arg(request.method, QString::fromUtf8(error.what()));
        return outcome;
    }
    // The limit counts 16 bytes beyond the answer. The MB figures are shifted down, so a reply of
    // 3,145,744 bytes reports 3 MB.
    const std::size_t replyBytes = outcome.answer.size() + 16;
    if (replyBytes > TcpFrame::MaxMessageBytes) {
        outcome.failure = QStringLiteral("The answer to %1 is %2 MB, more than the %3 MB a client accepts.")
                              .arg(request.method)
                              .arg(replyBytes >> 20)
                              .arg(TcpFrame::MaxMessageBytes >> 20);
        // The oversized answer is released here, so only the failure travels back.
        outcome.answer = AnswerText();
    }
    return outcome;
}

} // namespace

DemoServerCore::DemoServerCore(const DemoServerOptions& options, std::shared_ptr<KorvexRequestHandler> handler,
                               QThreadPool& workers, std::shared_ptr<RequestLog> log,
                               std::optional<QSslConfiguration> tls)
    : m_options(options), m_handler(std::move(handler)), m_workers(workers), m_log(std::move(log)),
      m_tls(std::move(tls))
{
}

DemoServerCore::~DemoServerCore()
{
    closeAll();
}

bool DemoServerCore::listen(const QHostAddress& address, QString* error)
{
    m_rest = new Listener([this](qintptr descriptor) { accept(descriptor, DemoTransport::Rest); }, this);
    m_tcp = new Listener([this](qintptr descriptor) { accept(descriptor, DemoTransport::Tcp); }, this);
    const auto open = [&](QTcpServer* listener, quint16 port, const QString& what) {
        if (listener->listen(address, port))
            return true;
        if (error != nullptr)
            *error = QStringLiteral("Cannot listen for %1 on %2:%3 (%4).")
                         .arg(what, address.toString())
                         .arg(port)
                         .arg(listener->errorString());
        return false;
    };
    // TCP is opened only after REST succeeds. On either failure closeAll deletes both listeners,
    // so neither is left listening.
    if (open(m_rest, m_options.restPort, QStringLiteral("REST")) &&
        open(m_tcp, m_options.tcpPort, QStringLiteral("TCP")))
        return true;
    closeAll();
    return false;
}

quint16 DemoServerCore::restPort() const
{
    // serverPort() gives the port actually bound, so a requested 0 reads as the free port that was
    // chosen.
    return m_rest != nullptr ? m_rest->serverPort() : 0;
}

quint16 DemoServerCore::tcpPort() const
{
    return m_tcp != nullptr ? m_tcp->serverPort() : 0;
}

void DemoServerCore::closeAll()
{
    delete m_rest;
    m_rest = nullptr;
    delete m_tcp;
    m_tcp = nullptr;
    // The map is emptied before any delete, so the loop runs over its own copy. Answers arriving
    // later find no connection in deliver.
    const QHash<quint64, ServerConnection*> open = std::exchange(m_connections, {});
    for (ServerConnection* connection : open)
        delete connection;
}

void DemoServerCore::accept(qintptr descriptor, DemoTransport transport)
{
    QTcpSocket* socket = nullptr;
    // TLS applies only to REST; TCP connections are always plain.
    if (transport == DemoTransport::Rest && m_tls) {
        auto* ssl = new QSslSocket;
        ssl->setSslConfiguration(*m_tls);
        socket = ssl;
    } else {
        socket = new QTcpSocket;
    }
    // On failure the socket is discarded and no id is used up.
    if (!socket->setSocketDescriptor(descriptor)) {
        qCWarning(lcDemoServer) << "cannot take a new connection:" << socket->errorString();
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Ids start at 1 and only increase, so an id is never reused and a late answer cannot reach a
    // newer connection.
    const quint64 id = m_nextId++;
    ServerConnection* connection = nullptr;
    if (transport == DemoTransport::Rest)
        connection = new HttpConnection(*this, id, socket);
    else
        connection = new TcpConnection(*this, id, socket);
    m_connections.insert(id, connection);
    // Encryption starts only after the connection exists and is registered.
    if (auto* ssl = qobject_cast<QSslSocket*>(socket))
        ssl->startServerEncryption();
}

void DemoServerCore::submit(ServerConnection& connection, DemoRequest request)
{
    const quint64 id = connection.id();
    const DemoTransport transport = connection.transport();
    // The job captures its own copies of the handler and log pointers and of the latency, so it
    // does not read those core members from the worker thread.
    m_workers.start([this, id, transport, request = std::move(request), handler = m_handler, log = m_log,
                     latency = m_options.latency] {
        // The sleep comes before the timer starts, so the logged time covers only answering. For
        // example, 2,500,000 ns elapsed is logged as 2.5 ms.
        if (latency.count() > 0)
            std::this_thread::sleep_for(latency);
        QElapsedTimer clock;
        clock.start();
        // Held by shared_ptr, so the queued lambda carries a pointer and deliver can move the
        // answer out of it.
        auto outcome = std::make_shared<AnswerOutcome>(answerOf(*handler, request));
        if (log) {
            RequestLogEntry entry;
            entry.transport = TransportName(transport);
            entry.request = &request;
            entry.milliseconds = double(clock.nsecsElapsed()) / 1e6;
            entry.bytes = outcome->answer.size();
            // A data type is logged only for a successful answer; a failure logs its text instead.
            if (outcome->failure)
                entry.error = *outcome->failure;
            else
                entry.dataType = DataTypeName(TTarvikResult::GetResultDataTypeJSON(outcome->answer.text()));
            log->write(entry);
        }
        // The core outlives every job: the server waits for the workers before it deletes the core.
        QMetaObject::invokeMethod(
            this, [this, id, outcome] { deliver(id, std::move(*outcome)); }, Qt::QueuedConnection);
    });
}

void DemoServerCore::deliver(quint64 id, AnswerOutcome outcome)
{
    // The client may have gone while its answer was being made.
    if (ServerConnection* connection = m_connections.value(id))
        connection->answerReady(std::move(outcome));
}

void DemoServerCore::logRefusal(DemoTransport transport, const QString& reason)
{
    // Refusals always go to the debug category. The file log gets an entry, with no request, only
    // when a log is configured.
    qCDebug(lcDemoServer) << TransportName(transport) << "request refused:" << reason;
    if (!m_log)
        return;
    RequestLogEntry entry;
    entry.transport = TransportName(transport);
    entry.error = reason;
    m_log->write(entry);
}
