/*
 * Reads length-framed TCP messages one at a time through a TcpFrameReader, turns each into a
 * request or a refusal, and frames the replies. readInput runs until a request is submitted or the
 * connection is closing; the base class calls it again once the reply is queued.
 */
#include "net/TcpConnection.h"

#include "net/RequestEnvelope.h"
#include "protocol/TcpFrame.h"

#include <QTcpSocket>

TcpConnection::TcpConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket)
    : ServerConnection(core, id, socket, DemoTransport::Tcp), m_reader(TcpFrame::MaxMessageBytes)
{
}

void TcpConnection::readInput()
{
    while (!busy() && !closing()) {
        switch (m_reader.state()) {
        case TcpFrameReader::Step::Message: {
            // Marked busy before any reply is sent, so the error reply below counts as this
            // request's reply and reading resumes once it is written.
            setBusy();
            RequestReading reading = ReadTcpRequest(m_reader.takeMessage());
            if (auto* error = std::get_if<QString>(&reading)) {
                logRefusal(*error);
                sendError(*error);
            } else {
                submit(std::move(std::get<DemoRequest>(reading)));
            }
            continue;
        }
        case TcpFrameReader::Step::Oversized: {
            // The limit is shown in whole megabytes, rounded down by the shift.
            const QString message = QStringLiteral("The message of %1 bytes is over the limit of %2 MB.")
                                        .arg(m_reader.announcedLength())
                                        .arg(TcpFrame::MaxMessageBytes >> 20);
            logRefusal(message);
            // Busy and closing are set before the error goes out, so it is both the reply and the
            // last thing written; the rest of the oversized message is never read.
            setBusy();
            closeAfterSending();
            sendError(message);
            return;
        }
        case TcpFrameReader::Step::NeedMore: break;
        }
        const qint64 available = m_socket->bytesAvailable();
        if (available <= 0)
            return;
        // Reads no more than the reader wants, capped at 1 MiB per read, so the bytes of a
        // following message stay in the socket until this one is answered.
        const auto want = qint64(std::min<std::size_t>(m_reader.wanted(), std::size_t(1) << 20));
        const QByteArray bytes = m_socket->read(std::min(available, want));
        m_reader.feed(bytes.constData(), std::size_t(bytes.size()));
    }
}

void TcpConnection::deliver(AnswerOutcome outcome)
{
    if (outcome.failure) {
        sendError(*outcome.failure);
        return;
    }
    // The frame header announces the byte count of all three pieces together; the answer is queued
    // as its own piece instead of being joined into one string.
    const std::size_t length = ResultReplyOpening.size() + outcome.answer.size() + ResultReplyClosing.size();
    std::vector<AnswerText> pieces;
    pieces.emplace_back(TcpFrame::Header(length) + std::string(ResultReplyOpening));
    pieces.push_back(std::move(outcome.answer));
    pieces.emplace_back(std::string(ResultReplyClosing));
    send(std::move(pieces));
}

void TcpConnection::sendError(const QString& message)
{
    send(TcpFrame::Frame(ErrorReply(message)));
}
