#pragma once

#include "net/ServerConnection.h"
#include "net/TcpFrameReader.h"

// A connection of the TCP transport: framed requests {"method": "TTarvikMethods.Execute", "params": [...]}
// answered in order by framed replies. A malformed message is answered with {"error": ...} and the connection
// goes on; a length over the limit is answered the same way and the connection closed, because the rest of
// that message is never read.
class TcpConnection final : public ServerConnection
{
    Q_OBJECT
public:
    TcpConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket);

protected:
    void readInput() override;
    void deliver(AnswerOutcome outcome) override;

private:
    void sendError(const QString& message);

    TcpFrameReader m_reader;
};
