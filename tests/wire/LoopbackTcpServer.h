#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

class QThread;
class LoopbackTcpWorker;

// What the loopback TCP server does with one connection once a whole request frame came in.
struct TcpScript
{
    TcpScript(QByteArray reply = {}, bool close = true, std::chrono::milliseconds drip = {})
        : reply(std::move(reply)), close(close), drip(drip)
    {
    }

    QByteArray reply;               // bytes sent back as they are (a frame, part of one, or anything)
    bool close = true;              // close the connection after the reply; otherwise leave it open and silent
    std::chrono::milliseconds drip; // when set, the reply goes one byte every this long
};

// A TCP server on 127.0.0.1 and a free port for the tests of the client's TCP transport, on a thread of its
// own because the client blocks the thread that calls it. Each connection waits for one whole frame, records
// it and plays the next scripted reply; a frame nobody scripted is noted as a deviation and its connection
// closed, so a test fails on anything it did not expect.
class LoopbackTcpServer final
{
public:
    LoopbackTcpServer();
    ~LoopbackTcpServer();
    LoopbackTcpServer(const LoopbackTcpServer&) = delete;
    LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    void enqueue(TcpScript script);

    // The frames received, header included, in order.
    [[nodiscard]] QList<QByteArray> frames() const;
    [[nodiscard]] int connectionCount() const;
    // Unexpected frames and scripts nobody took; empty when everything went as scripted.
    [[nodiscard]] QString deviations() const;

private:
    std::unique_ptr<QThread> m_thread;
    LoopbackTcpWorker* m_worker = nullptr; // lives on m_thread
    quint16 m_port = 0;
};
