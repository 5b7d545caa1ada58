#include "protocol/TTarvikMethodsClient.h"

#include "protocol/AnswerBuffer.h"
#include "protocol/CallClock.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/KorvexError.h"
#include "protocol/TcpFrame.h"

#include <QTcpSocket>

#include <algorithm>
#include <cstring>

namespace {

// The longest one wait on the socket lasts before the clock is asked again, which bounds how long a
// cancellation takes to be noticed.
constexpr std::chrono::milliseconds WaitSlice{50};
// The answer is read in pieces of this size at most, each into room the buffer grew for bytes that came.
constexpr std::size_t ReadPieceBytes = std::size_t(256) << 10;

int waitMs(const CallClock& clock)
{
    return std::max(1, int(clock.WaitBudget(WaitSlice).count()));
}

} // namespace

TTarvikMethodsClient::TTarvikMethodsClient(QTcpSocket& connection, QString peer, bool instanceOwner, CallClock& clock,
                                           std::size_t maxAnswerBytes)
    : m_connection(connection), m_peer(std::move(peer)), m_instanceOwner(instanceOwner), m_clock(clock),
      m_maxAnswerBytes(maxAnswerBytes)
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
    if (repliedInHttp(header))
        throw KorvexError(ConnectionTexts::PortSpeaksHttp(m_peer));
    const std::size_t length = TcpFrame::ReadLength(header);
    const std::size_t limit = std::min(TcpFrame::MaxMessageBytes, m_maxAnswerBytes);
    AnswerBuffer body(limit);
    if (!body.Expect(length))
        throw KorvexError(ConnectionTexts::AnswerTooLarge(length, limit));
    // The buffer grows as the bytes come, so a length that is only claimed commits next to nothing.
    for (std::size_t left = length; left > 0;) {
        const std::size_t piece = std::min(left, ReadPieceBytes);
        char* space = body.Space(piece);
        receive(space, piece, false);
        body.Commit(piece);
        left -= piece;
    }
    if (length == 0)
        (void)body.Space(0); // an empty message still comes back in a padded buffer
    return body.Take();
}

bool TTarvikMethodsClient::repliedInHttp(const char* header)
{
    // "HTTP" read as a length is over a gigabyte; a status line is what it really is.
    if (std::memcmp(header, "HTTP", TcpFrame::HeaderBytes) != 0)
        return false;
    char next = 0;
    try {
        receive(&next, 1, false);
    } catch (const KorvexError& error) {
        if (error.cancelled())
            throw;
        return false;
    }
    return next == '/';
}

void TTarvikMethodsClient::send(const std::string& frame)
{
    const char* data = frame.data();
    std::size_t left = frame.size();
    while (left > 0) {
        const qint64 written = m_connection.write(data, qint64(left));
        if (written < 0)
            throw KorvexError(ConnectionTexts::BrokeWhileSending(m_peer, m_connection.errorString()));
        data += written;
        left -= std::size_t(written);
    }
    qint64 unsent = m_connection.bytesToWrite();
    while (unsent > 0) {
        m_clock.ThrowIfCancelledOrLate();
        if (m_clock.Due() == CallClock::Stop::Idle)
            throw KorvexError(ConnectionTexts::CallNotTakenWithin(m_peer, m_clock.idle()));
        if (!m_connection.waitForBytesWritten(waitMs(m_clock)) &&
            (m_connection.error() != QAbstractSocket::SocketTimeoutError ||
             m_connection.state() != QAbstractSocket::ConnectedState))
            throw KorvexError(ConnectionTexts::BrokeWhileSending(m_peer, m_connection.errorString()));
        const qint64 now = m_connection.bytesToWrite();
        if (now < unsent)
            m_clock.Moved();
        unsent = now;
    }
}

void TTarvikMethodsClient::receive(char* into, std::size_t count, bool beforeFirstByte)
{
    std::size_t got = 0;
    while (got < count) {
        if (m_connection.bytesAvailable() == 0)
            waitForReply(beforeFirstByte && got == 0);
        const qint64 read = m_connection.read(into + got, qint64(count - got));
        if (read < 0)
            failReading(false);
        if (read > 0)
            m_clock.Moved();
        got += std::size_t(read);
    }
}

void TTarvikMethodsClient::waitForReply(bool beforeFirstByte)
{
    while (m_connection.bytesAvailable() == 0) {
        m_clock.ThrowIfCancelledOrLate();
        if (m_clock.Due() == CallClock::Stop::Idle)
            throw KorvexError(ConnectionTexts::NoAnswerWithin(m_clock.idle()));
        if (m_connection.waitForReadyRead(waitMs(m_clock)))
            continue;
        // A wait that only ran out leaves the connection as it was; anything else ended it.
        if (m_connection.error() != QAbstractSocket::SocketTimeoutError ||
            m_connection.state() != QAbstractSocket::ConnectedState)
            failReading(beforeFirstByte);
    }
}

void TTarvikMethodsClient::failReading(bool beforeFirstByte)
{
    switch (m_connection.error()) {
    case QAbstractSocket::RemoteHostClosedError:
        if (beforeFirstByte)
            throw KorvexError(ConnectionTexts::ClosedWithoutAnswer(m_peer));
        throw KorvexError(ConnectionTexts::ClosedBeforeAnswerComplete(m_peer));
    default:
        throw KorvexError(ConnectionTexts::BrokeWhileReading(m_peer, m_connection.errorString()));
    }
}
