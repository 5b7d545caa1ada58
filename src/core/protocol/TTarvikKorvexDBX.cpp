#include "protocol/TTarvikKorvexDBX.h"

#include "protocol/CallClock.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/KorvexError.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include <poll.h>

namespace {

// How long one wait for the connection lasts before the clock is asked again.
constexpr std::chrono::milliseconds WaitSlice{50};

// Connects within the clock's limits. Qt's own wait for a connection gives the attempt up when it runs out, so
// the waiting in slices is done on the socket here, and Qt is asked only once the socket has something to say.
void connectWithin(QTcpSocket& socket, const QString& host, quint16 port, CallClock& clock, const QString& peer)
{
    QHostAddress address;
    if (!address.setAddress(host)) {
        // Looked up before connecting, so that the connection starts at once on an address.
        const QHostInfo found = QHostInfo::fromName(host);
        if (found.addresses().isEmpty())
            throw KorvexError(ConnectionTexts::CannotReach(peer, found.errorString()));
        address = found.addresses().constFirst();
    }
    clock.ThrowIfCancelledOrLate();
    socket.connectToHost(address, port);
    while (socket.state() == QAbstractSocket::ConnectingState) {
        clock.ThrowIfCancelledOrLate();
        if (clock.Due() == CallClock::Stop::Idle)
            throw KorvexError(ConnectionTexts::NotConnectedWithin(peer, clock.idle()));
        const int waitMs = std::max(1, int(clock.WaitBudget(WaitSlice).count()));
        pollfd watched{int(socket.socketDescriptor()), POLLOUT, 0};
        if (watched.fd >= 0 && ::poll(&watched, 1, waitMs) == 0)
            continue;
        // Connected or refused: Qt finds out which without waiting.
        (void)socket.waitForConnected(waitMs);
    }
    if (socket.state() != QAbstractSocket::ConnectedState)
        throw KorvexError(ConnectionTexts::CannotReach(peer, socket.errorString()));
}

} // namespace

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

TTarvikMethodsClient& TTarvikKorvexDBX::OpenMethodsClient(CallClock& clock, std::size_t maxAnswerBytes)
{
    Close();
    m_params.insert(QStringLiteral("HostName"), Host);
    m_params.insert(QStringLiteral("Port"), Port);
    m_params.insert(QStringLiteral("CommunicationProtocol"), CommunicationProtocolName(Protocol));

    const QString host = m_params.value(QStringLiteral("HostName")).trimmed();
    const QString portText = m_params.value(QStringLiteral("Port")).trimmed();
    const QString peer = host + u':' + portText;
    if (Protocol != TTarvikConnectionProtocol::tcpip)
        throw KorvexError(ConnectionTexts::TcpOnly(CommunicationProtocolName(Protocol), peer));
    bool portValid = false;
    const uint port = portText.toUInt(&portValid);
    if (host.isEmpty() || !portValid || port == 0 || port > 65535)
        throw KorvexError(ConnectionTexts::InvalidAddress(peer));

    auto socket = std::make_unique<QTcpSocket>();
    connectWithin(*socket, host, quint16(port), clock, peer);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket = std::move(socket);
    m_client = std::make_unique<TTarvikMethodsClient>(*m_socket, peer, InstanceOwner, clock, maxAnswerBytes);
    return *m_client;
}
