/*
 * Runs a loopback TCP server on a thread of its own for wire tests. The constructor moves the
 * worker to that thread and waits until it listens on a free port. Each whole length-prefixed
 * frame is recorded and answered with the next queued script; a frame with no script left is
 * logged as a deviation and the connection is closed. The queue, frames, deviations and connection
 * count are shared with the test thread under one mutex. The public methods only forward to the
 * worker.
 */
#include "LoopbackTcpServer.h"

#include "protocol/TcpFrame.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <optional>

// The part of the loopback server that lives on its thread.
class LoopbackTcpWorker final : public QObject
{
public:
    // Runs on the worker thread. Port 0 lets the system choose a free port, and 0 is returned if
    // listening fails. The QTcpServer is a child of the worker, so it is deleted with it.
    quint16 listen()
    {
        m_server = new QTcpServer(this);
        QObject::connect(m_server, &QTcpServer::newConnection, this, &LoopbackTcpWorker::accept);
        return m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0;
    }

    void enqueue(TcpScript script)
    {
        const QMutexLocker lock(&m_mutex);
        m_scripts.enqueue(std::move(script));
    }
    QList<QByteArray> frames() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_frames;
    }
    int connectionCount() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_connections;
    }
    // Replies still queued count as deviations too; two left give "2 scripted replies were never
    // asked for".
    QString deviations() const
    {
        const QMutexLocker lock(&m_mutex);
        QStringList all = m_deviations;
        if (!m_scripts.isEmpty())
            all.append(QStringLiteral("%1 scripted replies were never asked for").arg(m_scripts.size()));
        return all.join(u'\n');
    }

private:
    void accept()
    {
        // Takes every pending connection, since one newConnection signal can stand for several.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            {
                const QMutexLocker lock(&m_mutex);
                ++m_connections;
            }
            QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_received.remove(socket);
                socket->deleteLater();
            });
            // operator[] creates the connection's empty buffer on its first read; the reference is
            // then filled across readyRead calls.
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket, m_received[socket]); });
        }
    }

    void read(QTcpSocket* socket, QByteArray& received)
    {
        received += socket->readAll();
        // A frame is a 4-byte header, whose length TcpFrame::ReadLength reads, followed by that
        // many bytes; until all 4 + length bytes have come in, the bytes wait in the buffer.
        if (received.size() < 4 || std::size_t(received.size()) < 4 + TcpFrame::ReadLength(received.constData()))
            return;
        std::optional<TcpScript> script;
        {
            const QMutexLocker lock(&m_mutex);
            m_frames.append(received);
            if (m_scripts.isEmpty())
                m_deviations.append(QStringLiteral("unexpected frame: %1").arg(QString::fromUtf8(received.mid(4, 200))));
            else
                script = m_scripts.dequeue();
        }
        // Cleared before the reply is played, so the next frame starts from an empty buffer.
        received.clear();
        if (!script) {
            socket->disconnectFromHost();
            return;
        }
        play(socket, *script, 0);
    }

    // Sends the reply from `sent` on: all at once, or one byte now and the rest later when it drips.
    void play(QTcpSocket* socket, const TcpScript& script, qsizetype sent)
    {
        // With drip, a reply "abc" sends "a", then "b" and "c" one drip interval apart; at sent ==
        // 3 the empty rest is written and the close, if scripted, follows.
        if (script.drip.count() == 0 || sent >= script.reply.size()) {
            socket->write(script.reply.mid(sent));
            if (script.close)
                socket->disconnectFromHost();
            return;
        }
        socket->write(script.reply.mid(sent, 1));
        // The socket is the timer's context, so a pending step is dropped if the socket is
        // destroyed; the script is captured by value because the caller's copy is gone by then.
        QTimer::singleShot(script.drip, socket, [this, socket, script, sent] { play(socket, script, sent + 1); });
    }

    QTcpServer* m_server = nullptr;
    // Touched only on the worker thread, so it is not under the mutex.
    QHash<QTcpSocket*, QByteArray> m_received; // bytes of each connection not yet read as a frame
    // Guards the fields below it, which the test thread reads through the public methods.
    mutable QMutex m_mutex;
    QQueue<TcpScript> m_scripts;
    QList<QByteArray> m_frames;
    QStringList m_deviations;
    int m_connections = 0;
};

// The worker has no parent, so it can be moved to the thread. The blocking call returns only after
// listen() has run there, so m_port is set when the constructor ends.
LoopbackTcpServer::LoopbackTcpServer() : m_thread(std::make_unique<QThread>()), m_worker(new LoopbackTcpWorker)
{
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

LoopbackTcpServer::~LoopbackTcpServer()
{
    // The worker and its sockets belong to the worker thread, so they are deleted there.
    // sendPostedEvents then runs the sockets' pending deleteLater calls before the thread stops.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker] {
            delete worker;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        Qt::BlockingQueuedConnection);
    // Quits only after the blocking call above, so the worker is already gone when the event loop
    // stops.
    m_thread->quit();
    m_thread->wait();
}

void LoopbackTcpServer::enqueue(TcpScript script)
{
    // Called from the test thread; the worker's mutex guards the queue.
    m_worker->enqueue(std::move(script));
}

QList<QByteArray> LoopbackTcpServer::frames() const
{
    return m_worker->frames();
}

int LoopbackTcpServer::connectionCount() const
{
    return m_worker->connectionCount();
}

QString LoopbackTcpServer::deviations() const
{
    return m_worker->deviations();
}
