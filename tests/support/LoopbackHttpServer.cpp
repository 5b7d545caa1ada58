/*
 * Runs an HTTP or HTTPS loopback server on a thread of its own. start creates the script, moves a
 * LoopbackListener to a new thread and blocks until the listener listens on a free local port.
 * Each accepted socket becomes a LoopbackConnection parented to the listener. The query methods
 * forward to the LoopbackScript, and deviations sums up unexpected requests and answers that were
 * never used.
 */
#include "LoopbackHttpServer.h"

#include "LoopbackConnection.h"
#include "LoopbackScript.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QThread>

namespace {

// Accepts the loopback server's connections on its thread, wrapping each in TLS when the server has a
// certificate.
class LoopbackListener final : public QTcpServer
{
public:
    LoopbackListener(LoopbackScript& script, const std::optional<SelfSignedCertificate>& identity)
        : m_script(script)
    {
        // A TLS configuration exists only when a certificate is given. VerifyNone means no client
        // certificate is asked for.
        if (identity) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(identity->certificate());
            tls.setPrivateKey(identity->key());
            tls.setPeerVerifyMode(QSslSocket::VerifyNone);
            m_tls = tls;
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (m_tls) {
            auto* socket = new QSslSocket;
            socket->setSslConfiguration(*m_tls);
            // If the socket cannot take the descriptor, it is deleted and no connection is made.
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
            // The connection takes the socket before the handshake starts, so its readyRead
            // handler is already connected when the decrypted bytes arrive.
            new LoopbackConnection(socket, m_script, this);
            socket->startServerEncryption();
            return;
        }
        auto* socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        new LoopbackConnection(socket, m_script, this);
    }

private:
    LoopbackScript& m_script;
    std::optional<QSslConfiguration> m_tls;
};

} // namespace

using namespace Qt::StringLiterals;

LoopbackHttpServer::LoopbackHttpServer()
{
    start(std::nullopt);
}

LoopbackHttpServer::LoopbackHttpServer(const SelfSignedCertificate& identity)
{
    start(identity);
}

void LoopbackHttpServer::start(std::optional<SelfSignedCertificate> identity)
{
    m_script = std::make_unique<LoopbackScript>();
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("LoopbackHttpServer"));
    // The listener is created without a parent, so that it can be moved to the server thread.
    auto* listener = new LoopbackListener(*m_script, identity);
    listener->moveToThread(m_thread.get());
    // The listener and every connection under it go with the thread's end, on the thread they live on.
    QObject::connect(m_thread.get(), &QThread::finished, listener, &QObject::deleteLater);
    m_thread->start();
    bool listening = false;
    // BlockingQueuedConnection runs the lambda on the server thread and waits for it to finish, so
    // the locals captured by reference are safe to use, and listening and m_port are set once the
    // call returns. Port 0 lets the system pick a free port.
    QMetaObject::invokeMethod(
        listener,
        [&] {
            listening = listener->listen(QHostAddress::LocalHost, 0);
            m_port = listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
    if (!listening)
        qFatal("LoopbackHttpServer: cannot listen on 127.0.0.1");
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // quit ends the thread's event loop, and the finished signal then deletes the listener and its
    // connections. wait makes sure this has happened before the members are destroyed.
    m_thread->quit();
    m_thread->wait();
}

void LoopbackHttpServer::enqueue(ScriptedAnswer answer)
{
    m_script->enqueue(std::move(answer));
}

QList<RecordedRequest> LoopbackHttpServer::requests() const
{
    return m_script->requests();
}

qsizetype LoopbackHttpServer::requestCount() const
{
    return m_script->requestCount();
}

bool LoopbackHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) const
{
    return m_script->waitForRequests(count, timeout);
}

bool LoopbackHttpServer::hadUnexpectedRequest() const
{
    return m_script->hadUnexpectedRequest();
}

qsizetype LoopbackHttpServer::pendingAnswers() const
{
    return m_script->pendingAnswers();
}

int LoopbackHttpServer::connectionCount() const
{
    return m_script->connectionCount();
}

QString LoopbackHttpServer::deviations() const
{
    QStringList found;
    // Builds, for example, "unexpected request: POST /x; 2 scripted answer(s) never requested".
    // The result is empty when nothing deviates.
    for (const RecordedRequest& request : m_script->requests()) {
        if (request.unexpected)
            found.append(u"unexpected request: "_s +
                         QString::fromLatin1(request.method + ' ' + request.target));
    }
    if (const qsizetype pending = m_script->pendingAnswers(); pending > 0)
        found.append(QString::number(pending) + u" scripted answer(s) never requested"_s);
    return found.join(u"; "_s);
}
