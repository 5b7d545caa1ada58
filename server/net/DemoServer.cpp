/*
 * Runs the demo server's listeners on a thread of their own. Start resolves the address and
 * prepares optional TLS settings and the request log. It then creates a DemoServerCore, moves it
 * to a new thread and waits there for the core to start listening. Answers are computed on a
 * worker pool that the core receives. Stop takes things down in a fixed order: close connections
 * on the core's thread, wait for the pool, delete the core together with its pending deferred
 * deletions on that thread, and then end the thread. The destructor calls Stop.
 */
#include "net/DemoServer.h"

#include "net/DemoServerCore.h"
#include "net/RequestLog.h"
#include "net/TlsIdentity.h"
#include "ServerLogging.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QThreadPool>

// The TLS settings made by Start, handed to the core.
struct DemoServerTls
{
    QSslConfiguration configuration;
};

namespace {

// The address to listen on: an address as written, "localhost", or a name looked up once.
QHostAddress listenAddress(const QString& host, QString* error)
{
    const QString trimmed = host.trimmed();
    // An empty host listens on loopback, the same as "localhost".
    if (trimmed.isEmpty() || trimmed == u"localhost")
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address(trimmed);
    if (!address.isNull())
        return address;
    const QHostInfo info = QHostInfo::fromName(trimmed);
    // Only the first address of a resolved name is used. QHostInfo::fromName blocks the caller
    // until the lookup ends.
    if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty())
        return info.addresses().front();
    if (error != nullptr)
        *error = QStringLiteral("Cannot listen on %1: it is no address and its name cannot be resolved (%2).")
                     .arg(trimmed, info.errorString());
    // A null address means failure, and Start checks for it with isNull.
    return {};
}

} // namespace

DemoServer::DemoServer(DemoServerOptions options, std::shared_ptr<KorvexRequestHandler> handler)
    : m_options(std::move(options)), m_handler(std::move(handler))
{
}

DemoServer::~DemoServer()
{
    Stop();
}

QString DemoServer::restScheme() const
{
    return m_tls ? QStringLiteral("https") : QStringLiteral("http");
}

bool DemoServer::prepareTls(QString* error)
{
    // Naming either file chooses the file route even when the other file is missing. That case is
    // refused below.
    const bool files = !m_options.tlsCertFile.isEmpty() || !m_options.tlsKeyFile.isEmpty();
    // With no TLS options, m_tls stays empty and restScheme reports http.
    if (!files && !m_options.tlsSelfSigned)
        return true;
    const auto fail = [error](const QString& message) {
        if (error != nullptr)
            *error = message;
        return false;
    };
    if (files && m_options.tlsSelfSigned)
        return fail(QStringLiteral("Use either a certificate and key or a self-signed certificate, not both."));
    if (files && (m_options.tlsCertFile.isEmpty() || m_options.tlsKeyFile.isEmpty()))
        return fail(QStringLiteral("HTTPS needs both a certificate file and a key file."));
    if (!QSslSocket::supportsSsl())
        return fail(QStringLiteral("HTTPS is not available: no TLS library could be loaded."));
    auto identity = files ? LoadTlsIdentity(m_options.tlsCertFile, m_options.tlsKeyFile)
                          : MakeSelfSignedIdentity(m_options.host);
    if (auto* message = std::get_if<QString>(&identity))
        return fail(*message);
    const TlsIdentity& made = std::get<TlsIdentity>(identity);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(made.chain);
    configuration.setPrivateKey(made.key);
    // The server does not ask clients for certificates.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_tls = std::make_unique<DemoServerTls>(DemoServerTls{configuration});
    m_certificate = made.chain.front();
    return true;
}

bool DemoServer::Start(QString* error)
{
    // Starting a server that is already running changes nothing and reports success.
    if (m_core != nullptr)
        return true;
    if (!m_handler) {
        if (error != nullptr)
            *error = QStringLiteral("The demo server has no request handler.");
        return false;
    }
    const QHostAddress address = listenAddress(m_options.host, error);
    if (address.isNull())
        return false;
    // Settings from an earlier run are cleared first, so a start that fails here leaves no
    // certificate behind.
    m_tls.reset();
    m_certificate = QSslCertificate();
    if (!prepareTls(error))
        return false;
    m_log.reset();
    if (!m_options.logFile.isEmpty()) {
        m_log = std::make_shared<RequestLog>();
        if (!m_log->open(m_options.logFile, error)) {
            m_log.reset();
            return false;
        }
    }

    m_workers = std::make_unique<QThreadPool>();
    // At least eight workers are used, more on larger machines: 4 ideal threads give 8 and 16 give
    // 16.
    m_workers->setMaxThreadCount(std::max(8, QThread::idealThreadCount()));
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("KorvexDemoServer"));
    m_core = new DemoServerCore(m_options, m_handler, *m_workers, m_log,
                                m_tls ? std::optional(m_tls->configuration) : std::nullopt);
    // The core is moved before its thread starts, so listen and all later calls into it run on the
    // server thread.
    m_core->moveToThread(m_thread.get());
    m_thread->start();

    bool listening = false;
    QString reason;
    // The blocking connection runs the lambda on the server thread and waits for it, so the
    // captured locals are still alive and the ports are read after listen. Calling it from the
    // server thread itself would deadlock.
    QMetaObject::invokeMethod(
        m_core,
        [&] {
            listening = m_core->listen(address, &reason);
            m_restPort = m_core->restPort();
            m_tcpPort = m_core->tcpPort();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        // Stop removes the thread and core created above. The reason is copied afterwards because
        // Stop does not touch it.
        Stop();
        if (error != nullptr)
            *error = reason;
        return false;
    }
    qCDebug(lcDemoServer) << "listening on" << address.toString() << "REST" << m_restPort << "TCP" << m_tcpPort;
    return true;
}

void DemoServer::Stop()
{
    if (m_core == nullptr)
        return;
    QMetaObject::invokeMethod(m_core, [core = m_core] { core->closeAll(); }, Qt::BlockingQueuedConnection);
    // Jobs still answering post their outcome to the core, which must outlive them.
    m_workers->waitForDone();
    QMetaObject::invokeMethod(
        m_core,
        [core = m_core] {
            // The core is deleted on the thread it lives on.
            delete core;
            // Connections closed earlier wait for deleteLater(); free them (and their sockets) on this thread.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        Qt::BlockingQueuedConnection);
    m_core = nullptr;
    // The thread may end only once the core is gone; quit followed by wait lets its event loop
    // finish.
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    // The pool goes after the thread; its jobs were all waited for above.
    m_workers.reset();
    m_log.reset();
    m_restPort = 0;
    m_tcpPort = 0;
}
