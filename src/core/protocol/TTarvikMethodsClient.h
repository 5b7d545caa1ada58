#pragma once

#include "protocol/JsonText.h"
#include "protocol/KorvexCall.h"

#include <QString>

class CallClock;
class QTcpSocket;

// The proxy of the server's TTarvikMethods class on an open TCP connection: Execute sends one call and reads
// the reply that carries the answer. Blocking, on the thread that opened the connection, within the limits of
// the call's clock (idle time-out, deadline, cancellation).
class TTarvikMethodsClient final
{
public:
    // `peer` ("host:port") names the server in failure messages.
    TTarvikMethodsClient(QTcpSocket& connection, QString peer, bool instanceOwner, CallClock& clock,
                         std::size_t maxAnswerBytes);

    // Calls TTarvikMethods.Execute and returns the whole reply ({"result": [answer]} or {"error": ...}), for the
    // connection to take the answer from. When the client owns instances, the two JSON values are taken and
    // freed once they are on the wire; otherwise they are left as they were. Fails with a KorvexError.
    [[nodiscard]] PaddedBuffer Execute(const QString& Hash, const QString& Method, ordered_json& Parameters,
                                       ordered_json& ResponseData);

    [[nodiscard]] bool instanceOwner() const { return m_instanceOwner; }

private:
    void send(const std::string& frame);
    // Reads exactly `count` bytes into `into`; `beforeFirstByte` says nothing of the reply has come yet.
    void receive(char* into, std::size_t count, bool beforeFirstByte);
    // Waits for more of the reply, within the clock's limits.
    void waitForReply(bool beforeFirstByte);
    [[noreturn]] void failReading(bool beforeFirstByte);
    // After a length prefix that reads "HTTP": an HTTP server answered the frame.
    [[nodiscard]] bool repliedInHttp(const char* header);

    QTcpSocket& m_connection;
    QString m_peer;
    bool m_instanceOwner = true;
    CallClock& m_clock;
    std::size_t m_maxAnswerBytes;
};
