#include "protocol/ConnectionTexts.h"

namespace ConnectionTexts {
namespace {

// "0.3 seconds", "60 seconds", "10 minutes": whole minutes read better from two minutes on.
QString duration(std::chrono::milliseconds span)
{
    const auto ms = span.count();
    if (ms >= 120000 && ms % 60000 == 0)
        return QStringLiteral("%1 minutes").arg(ms / 60000);
    return QStringLiteral("%1 seconds").arg(double(ms) / 1000.0);
}

qulonglong megabytes(std::size_t bytes)
{
    return qulonglong(bytes >> 20);
}

} // namespace

QString InvalidAddress(const QString& address)
{
    return QStringLiteral("The server address %1 is not valid.").arg(address);
}

QString CannotReach(const QString& server, const QString& reason)
{
    return QStringLiteral("Cannot reach the server %1 (%2).").arg(server, reason);
}

QString HttpClientFailed(const QString& server)
{
    return QStringLiteral("The call to the server %1 could not be made: the HTTP client failed.").arg(server);
}

QString NotConnectedWithin(const QString& server, std::chrono::milliseconds idle)
{
    return CannotReach(server, QStringLiteral("no connection within %1").arg(duration(idle)));
}

QString SecureConnectionFailed(const QString& server, const QString& reason)
{
    return QStringLiteral("The secure connection to the server %1 failed (%2).").arg(server, reason);
}

QString ClosedWithoutAnswer(const QString& server)
{
    return QStringLiteral("The server %1 closed the connection without answering.").arg(server);
}

QString ClosedBeforeAnswerComplete(const QString& server)
{
    return QStringLiteral("The server %1 closed the connection before its answer was complete.").arg(server);
}

QString BrokeWhileSending(const QString& server, const QString& reason)
{
    return QStringLiteral("The connection to the server %1 broke while sending the call (%2).").arg(server, reason);
}

QString BrokeWhileReading(const QString& server, const QString& reason)
{
    return QStringLiteral("The connection to the server %1 broke while reading the answer (%2).").arg(server, reason);
}

QString NoAnswerWithin(std::chrono::milliseconds idle)
{
    return QStringLiteral("The server did not answer within %1.").arg(duration(idle));
}

QString CallNotTakenWithin(const QString& server, std::chrono::milliseconds idle)
{
    return QStringLiteral("The server %1 did not take the call within %2.").arg(server, duration(idle));
}

QString CallDeadlinePassed(const QString& server, std::chrono::milliseconds deadline)
{
    return QStringLiteral("The server %1 did not complete its answer within %2, the longest a call may take; the "
                          "call was given up.")
        .arg(server, duration(deadline));
}

QString Cancelled()
{
    return QStringLiteral("The call was cancelled.");
}

QString AnswerTooLarge(std::size_t announced, std::size_t limit)
{
    return QStringLiteral("The server's answer is too large (%1 MB; at most %2 MB are accepted).")
        .arg(megabytes(announced))
        .arg(megabytes(limit));
}

QString AnswerGrewTooLarge(std::size_t limit)
{
    return QStringLiteral("The server's answer is too large (more than %1 MB).").arg(megabytes(limit));
}

QString AnswerTooLargeExpanded(std::size_t limit)
{
    return QStringLiteral("The server's compressed answer is too large once expanded (more than %1 MB).")
        .arg(megabytes(limit));
}

QString EmptyHttpAnswer(int status, const QString& reason)
{
    return QStringLiteral("The server sent an empty answer (HTTP status %1 %2).").arg(status).arg(reason);
}

QString CompressedAnswerUnreadable(const QString& server, const QString& reason)
{
    return QStringLiteral("The compressed answer of the server %1 cannot be expanded (%2).").arg(server, reason);
}

QString ReplyNotHttp(const QString& server, const QString& reason)
{
    return QStringLiteral("The server %1 did not answer in HTTP (%2).").arg(server, reason);
}

QString HttpStatus(int status, const QString& reason, const QString& server, const QString& detail)
{
    const QString line = QStringLiteral("HTTP %1 %2 from %3").arg(status).arg(reason, server);
    return detail.isEmpty() ? line + u'.' : QStringLiteral("%1: %2").arg(line, detail);
}

QString TooManyRedirects(int limit)
{
    return QStringLiteral("The server redirected the call more than %1 times.").arg(limit);
}

QString RedirectToUnencrypted(const QString& target)
{
    return QStringLiteral("The server redirected the call from HTTPS to an unencrypted address (%1), which is "
                          "refused.")
        .arg(target);
}

QString RedirectUnsupported(const QString& target)
{
    return QStringLiteral("The server redirected the call to an unsupported address (%1).").arg(target);
}

QString PortSpeaksHttp(const QString& server)
{
    return QStringLiteral("The server %1 answered in HTTP: this port serves HTTP, not the TCP transport. Choose "
                          "REST for this profile, or the server's TCP port.")
        .arg(server);
}

QString TcpOnly(const QString& protocol, const QString& server)
{
    return QStringLiteral("The connection protocol %1 is not supported; the server %2 is reached over tcp/ip only.")
        .arg(protocol, server);
}

} // namespace ConnectionTexts
