#pragma once

#include "protocol/TTarvikMethodsClient.h"

#include <QMap>
#include <QString>

#include <memory>

class CallClock;
class QTcpSocket;

// The communication protocol of the connection component; only tcpip is spoken by this client.
enum class TTarvikConnectionProtocol { tcpip, http, https };

// The connection component of the TCP transport: where the server is, and the one connection that every call
// opens anew, so that a changed host or port takes effect on the next call. The connection belongs to the
// thread that opened it; Close() it on that thread before the call returns.
class TTarvikKorvexDBX final
{
public:
    TTarvikKorvexDBX();
    ~TTarvikKorvexDBX();
    TTarvikKorvexDBX(const TTarvikKorvexDBX&) = delete;
    TTarvikKorvexDBX& operator=(const TTarvikKorvexDBX&) = delete;

    QString Host = QStringLiteral("192.168.1.10");
    QString Port = QStringLiteral("211");
    TTarvikConnectionProtocol Protocol = TTarvikConnectionProtocol::tcpip;
    bool InstanceOwner = true;

    // Closes the connection, sets its parameters again from the properties, opens it and returns a new
    // methods client on it (valid until the next open or close). Connecting, and later the call, keep to the
    // limits of `clock`. Fails with a KorvexError naming host and port.
    [[nodiscard]] TTarvikMethodsClient& OpenMethodsClient(CallClock& clock, std::size_t maxAnswerBytes);
    void Close();

    // The parameters the connection was last opened with ("HostName", "Port", "CommunicationProtocol", ...).
    [[nodiscard]] const QMap<QString, QString>& Params() const { return m_params; }

private:
    QMap<QString, QString> m_params;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<TTarvikMethodsClient> m_client;
};

// The parameter text of a communication protocol: "tcp/ip", "http" or "https".
[[nodiscard]] QString CommunicationProtocolName(TTarvikConnectionProtocol protocol);
