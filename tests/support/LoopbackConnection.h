#pragma once

#include <QByteArray>
#include <QObject>

class LoopbackScript;
class QTcpSocket;
class ScriptedAnswer;
struct RecordedRequest;

// One client connection of the loopback server, living on the server's thread: gathers each request however
// its bytes were split into segments, records it and plays its answer, one request after another.
class LoopbackConnection final : public QObject
{
public:
    // Takes the socket over; deletes itself once the client has gone.
    LoopbackConnection(QTcpSocket* socket, LoopbackScript& script, QObject* parent);

private:
    void readArrived();
    void serveBuffered();
    // Splits the next whole request off the buffer; false when more bytes are needed or the bytes are no
    // request.
    [[nodiscard]] bool takeRequest(RecordedRequest& request);
    void reject(RecordedRequest request);
    // Starts the answer; true when it has been sent in full already.
    [[nodiscard]] bool play(qsizetype index, const ScriptedAnswer& answer);
    void send(qsizetype index, const ScriptedAnswer& answer);
    // Sends the body byte `sent` and schedules the next, one byte every interval.
    void drip(qsizetype index, const ScriptedAnswer& answer, qsizetype sent);
    // After the last byte of the answer went out.
    void finish(qsizetype index, const ScriptedAnswer& answer);

    QTcpSocket* m_socket;
    LoopbackScript& m_script;
    int m_number;
    QByteArray m_buffer;
    qint64 m_startedNs = -1; // when the first byte of the buffered request arrived
    qint64 m_lastReadNs = -1;
    bool m_busy = false; // an answer is being played; later requests wait in the buffer
    bool m_closed =
        false; // closing after a closing answer or bytes that were no request; nothing more is read
};
