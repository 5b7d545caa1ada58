#include "net/ServerConnection.h"

#include "net/DemoServerCore.h"
#include "ServerLogging.h"

#include <QSslSocket>

#include <sys/socket.h>

namespace {

// Pieces are handed to the socket in chunks while it holds less than the high-water mark.
constexpr std::size_t ChunkBytes = std::size_t(256) << 10;
constexpr qint64 HighWaterBytes = qint64(1) << 20;
// A connection with nothing to do for this long is closed, so idle or stuck clients do not pile up.
constexpr int IdleMilliseconds = 120'000;
// After a refusal the client may still be sending; its bytes are read and dropped for this long, because closing
// with unread bytes resets the connection and the client might lose the refusal.
constexpr int LingerMilliseconds = 2'000;

} // namespace

ServerConnection::ServerConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket, DemoTransport transport)
    : m_socket(socket), m_core(core), m_id(id), m_transport(transport)
{
    m_socket->setParent(this);
    // Bytes are taken from the socket only when a request can be read; beyond this the kernel holds them and
    // the client waits.
    m_socket->setReadBufferSize(qint64(1) << 20);
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMilliseconds);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_busy && !m_replyQueued)
            m_idle.start(); // the handler is still at work
        else
            finish();
    });
    m_linger.setSingleShot(true);
    m_linger.setInterval(LingerMilliseconds);
    connect(&m_linger, &QTimer::timeout, this, &ServerConnection::finish);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        m_idle.start();
        if (m_closeWhenSent)
            m_socket->skip(m_socket->bytesAvailable());
        else
            readInput();
    });
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        m_idle.start();
        pump();
    });
    if (auto* ssl = qobject_cast<QSslSocket*>(m_socket))
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, &ServerConnection::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &ServerConnection::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            qCDebug(lcDemoServer) << "connection" << m_id << "failed:" << m_socket->errorString();
        finish();
    });
    m_idle.start();
}

ServerConnection::~ServerConnection() = default;

void ServerConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_idle.stop();
    m_linger.stop();
    m_socket->disconnect(this);
    m_socket->abort();
    m_core.forget(m_id);
    deleteLater();
}

void ServerConnection::submit(DemoRequest request)
{
    m_busy = true;
    m_core.submit(*this, std::move(request));
}

void ServerConnection::logRefusal(const QString& reason)
{
    m_core.logRefusal(m_transport, reason);
}

void ServerConnection::answerReady(AnswerOutcome outcome)
{
    if (m_finished)
        return;
    deliver(std::move(outcome));
}

void ServerConnection::send(std::vector<AnswerText> pieces)
{
    if (m_finished)
        return;
    for (AnswerText& piece : pieces) {
        if (piece.size() > 0)
            m_out.push_back(std::move(piece));
    }
    // Only a reply to the request being served ends it; an interim answer (100 Continue) does not.
    m_replyQueued = m_replyQueued || m_busy;
    pump();
}

void ServerConnection::send(std::string bytes)
{
    std::vector<AnswerText> pieces;
    pieces.emplace_back(std::move(bytes));
    send(std::move(pieces));
}

void ServerConnection::closeAfterSending()
{
    m_closeWhenSent = true;
}

qint64 ServerConnection::pendingInSocket() const
{
    qint64 pending = m_socket->bytesToWrite();
    if (const auto* ssl = qobject_cast<const QSslSocket*>(m_socket))
        pending += ssl->encryptedBytesToWrite();
    return pending;
}

void ServerConnection::pump()
{
    if (m_finished)
        return;
    while (!m_out.empty() && pendingInSocket() < HighWaterBytes) {
        const std::string& front = m_out.front().text();
        const std::size_t chunk = std::min(ChunkBytes, front.size() - m_offset);
        const qint64 written = m_socket->write(front.data() + m_offset, qint64(chunk));
        if (written < 0) {
            finish();
            return;
        }
        m_offset += std::size_t(written);
        if (m_offset == front.size()) {
            m_out.pop_front();
            m_offset = 0;
        }
    }
    if (!m_out.empty())
        return;
    if (m_closeWhenSent) {
        if (pendingInSocket() > 0 || m_linger.isActive())
            return;
        if (qobject_cast<QSslSocket*>(m_socket) != nullptr) {
            m_socket->disconnectFromHost();
        } else {
            // Everything is with the kernel: end our side, keep reading until the client closes its side.
            m_socket->skip(m_socket->bytesAvailable());
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        }
        m_linger.start();
        return;
    }
    if (m_busy && m_replyQueued) {
        // The reply is on its way: read the next request, which may already be waiting. From the event loop,
        // so that a client sending many requests at once never deepens the stack.
        m_busy = false;
        m_replyQueued = false;
        QMetaObject::invokeMethod(this, &ServerConnection::readInput, Qt::QueuedConnection);
    }
}
