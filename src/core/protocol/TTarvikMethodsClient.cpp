#include "protocol/TTarvikMethodsClient.h"

#include "protocol/KorvexError.h"
#include "protocol/KorvexTransport.h"
#include "protocol/TcpFrame.h"

#include <QTcpSocket>

TTarvikMethodsClient::TTarvikMethodsClient(QTcpSocket& connection, QString peer, bool instanceOwner,
                                           std::chrono::milliseconds timeout)
    : m_connection(connection), m_peer(std::move(peer)), m_instanceOwner(instanceOwner), m_timeout(timeout)
{
}

PaddedBuffer TTarvikMethodsClient::Execute(const QString& Hash, const QString& Method, ordered_json& Parameters,
                                           ordered_json& ResponseData)
{
    std::string frame = TcpFrame::Frame(TcpFrame::RequestJson(Hash, Method, Parameters, ResponseData));
    if (m_instanceOwner) {
        // The values are ours now: free them before the answer, which may be large, comes in.
        ordered_json().swap(Parameters);
        ordered_json().swap(ResponseData);
    }
    send(frame);
    std::string().swap(frame);

    char header[TcpFrame::HeaderBytes];
    receive(header, sizeof header, true);
    const std::size_t length = TcpFrame::ReadLength(header);
    if (length > std::min(TcpFrame::MaxMessageBytes, MaxAnswerBytes))
        throw KorvexError(QStringLiteral("The server's answer is too large (%1 MB; at most %2 MB are accepted).")
                              .arg(length >> 20)
                              .arg(MaxAnswerBytes >> 20));
    PaddedBuffer body(length);
    receive(body.appendSpace(length), length, false);
    body.commit(length);
    return body;
}

void TTarvikMethodsClient::send(const std::string& frame)
{
    const char* data = frame.data();
    std::size_t left = frame.size();
    while (left > 0) {
        const qint64 written = m_connection.write(data, qint64(left));
        if (written < 0)
            break;
        data += written;
        left -= std::size_t(written);
    }
    while (left == 0 && m_connection.bytesToWrite() > 0) {
        if (!m_connection.waitForBytesWritten(int(m_timeout.count())))
            break;
    }
    if (left > 0 || m_connection.bytesToWrite() > 0) {
        if (m_connection.error() == QAbstractSocket::SocketTimeoutError)
            throw KorvexError(QStringLiteral("The server %1 did not take the call within %2 seconds.")
                                  .arg(m_peer)
                                  .arg(double(m_timeout.count()) / 1000.0));
        throw KorvexError(QStringLiteral("The connection to the server %1 broke while sending the call (%2).")
                              .arg(m_peer, m_connection.errorString()));
    }
}

void TTarvikMethodsClient::receive(char* into, std::size_t count, bool beforeFirstByte)
{
    std::size_t got = 0;
    while (got < count) {
        if (m_connection.bytesAvailable() == 0 && !m_connection.waitForReadyRead(int(m_timeout.count())))
            failReading(beforeFirstByte && got == 0);
        const qint64 read = m_connection.read(into + got, qint64(count - got));
        if (read < 0)
            failReading(false);
        got += std::size_t(read);
    }
}

void TTarvikMethodsClient::failReading(bool beforeFirstByte)
{
    switch (m_connection.error()) {
    case QAbstractSocket::SocketTimeoutError:
        throw KorvexError(
            QStringLiteral("The server did not answer within %1 seconds.").arg(double(m_timeout.count()) / 1000.0));
    case QAbstractSocket::RemoteHostClosedError:
        if (beforeFirstByte)
            throw KorvexError(QStringLiteral("The server %1 closed the connection without answering.").arg(m_peer));
        throw KorvexError(
            QStringLiteral("The server %1 closed the connection before its answer was complete.").arg(m_peer));
    default:
        throw KorvexError(QStringLiteral("The connection to the server %1 broke while reading the answer (%2).")
                              .arg(m_peer, m_connection.errorString()));
    }
}
