#include "protocol/TTarvikKorvexDBX.h"

#include "protocol/KorvexError.h"

#include <QTcpSocket>

QString CommunicationProtocolName(TTarvikConnectionProtocol protocol)
{
    switch (protocol) {
    case TTarvikConnectionProtocol::tcpip: return QStringLiteral("tcp/ip");
    case TTarvikConnectionProtocol::http: return QStringLiteral("http");
    case TTarvikConnectionProtocol::https: return QStringLiteral("https");
    }
    return {};
}

TTarvikKorvexDBX::TTarvikKorvexDBX()
{
    m_params.insert(QStringLiteral("DriverName"), QStringLiteral("DataSnap"));
    m_params.insert(QStringLiteral("DatasnapContext"), QStringLiteral("datasnap/"));
}

TTarvikKorvexDBX::~TTarvikKorvexDBX() = default;

void TTarvikKorvexDBX::Close()
{
    m_client.reset();
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

TTarvikMethodsClient& TTarvikKorvexDBX::OpenMethodsClient()
{
    Close();
    m_params.insert(QStringLiteral("HostName"), Host);
    m_params.insert(QStringLiteral("Port"), Port);
    m_params.insert(QStringLiteral("CommunicationProtocol"), CommunicationProtocolName(Protocol));

    const QString host = m_params.value(QStringLiteral("HostName")).trimmed();
    const QString portText = m_params.value(QStringLiteral("Port")).trimmed();
    const QString peer = host + u':' + portText;
    if (Protocol != TTarvikConnectionProtocol::tcpip)
        throw KorvexError(QStringLiteral("The connection protocol %1 is not supported; the server %2 is reached over "
                                         "tcp/ip only.")
                              .arg(CommunicationProtocolName(Protocol), peer));
    bool portValid = false;
    const uint port = portText.toUInt(&portValid);
    if (host.isEmpty() || !portValid || port == 0 || port > 65535)
        throw KorvexError(QStringLiteral("The server address %1 is not valid.").arg(peer));

    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, quint16(port));
    if (!socket->waitForConnected(int(Timeout.count())))
        throw KorvexError(QStringLiteral("Cannot reach the server %1 (%2).").arg(peer, socket->errorString()));
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket = std::move(socket);
    m_client = std::make_unique<TTarvikMethodsClient>(*m_socket, peer, InstanceOwner, Timeout);
    return *m_client;
}
