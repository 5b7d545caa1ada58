#pragma once

#include "erp/DemoRequest.h"
#include "net/AnswerOutcome.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

class DemoServerCore;
class QTcpSocket;

// One client connection of either transport, on the server's thread: it reads requests, hands each to the
// server core and writes the answer back in pieces as the socket drains, so a large answer is never copied
// into the socket's buffer whole. One request at a time; the next is read once the answer is on its way.
class ServerConnection : public QObject
{
    Q_OBJECT
public:
    ServerConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket, DemoTransport transport);
    ~ServerConnection() override;

    [[nodiscard]] quint64 id() const { return m_id; }
    [[nodiscard]] DemoTransport transport() const { return m_transport; }
    // The handler's outcome of the request this connection submitted.
    void answerReady(AnswerOutcome outcome);
    // Drops the connection at once (the server stops, or the client went away).
    void finish();

protected:
    // New bytes may be read, or reading may resume after an answer was sent.
    virtual void readInput() = 0;
    virtual void deliver(AnswerOutcome outcome) = 0;

    void submit(DemoRequest request);
    void logRefusal(const QString& reason);
    // Queues the pieces of one reply (or of an interim answer) as a whole, so the reply counts as sent only
    // once its last piece is handed to the socket.
    void send(std::vector<AnswerText> pieces);
    void send(std::string bytes);
    // Makes the reply sent next the last: the connection reads no more and closes once it is written.
    void closeAfterSending();
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool closing() const { return m_closeWhenSent || m_finished; }
    // Marks a request as read; input is read again once its reply is written.
    void setBusy() { m_busy = true; }

    QTcpSocket* m_socket;

private:
    void pump();
    [[nodiscard]] qint64 pendingInSocket() const;

    DemoServerCore& m_core;
    quint64 m_id;
    DemoTransport m_transport;
    std::deque<AnswerText> m_out;
    std::size_t m_offset = 0;
    QTimer m_idle;
    QTimer m_linger; // after a refusal: how long the client may still send before the connection is dropped
    bool m_busy = false;
    bool m_replyQueued = false;
    bool m_closeWhenSent = false;
    bool m_finished = false;
};
