#pragma once

#include <QString>

#include <chrono>
#include <cstddef>

// The messages of the transports, in one place: what the user reads when a call fails on its way to or from
// the server. `server` is "host:port" as the profile names it. The messages are written on the transports' worker
// threads, so their language is one process-wide setting that any thread reads.
namespace ConnectionTexts {

// The language of the messages by the index of the interface language: 0 Czech, 1 Slovak, 2 English; any other
// index gives Czech, as the interface shows the Czech texts for it. English until set, so the command-line tool
// speaks English.
void SetLanguage(int languageIndex);
[[nodiscard]] int Language();

[[nodiscard]] QString InvalidAddress(const QString& address);
[[nodiscard]] QString CannotReach(const QString& server, const QString& reason);
[[nodiscard]] QString HttpClientFailed(const QString& server);
[[nodiscard]] QString NotConnectedWithin(const QString& server, std::chrono::milliseconds idle);
[[nodiscard]] QString SecureConnectionFailed(const QString& server, const QString& reason);

[[nodiscard]] QString ClosedWithoutAnswer(const QString& server);
[[nodiscard]] QString ClosedBeforeAnswerComplete(const QString& server);
[[nodiscard]] QString BrokeWhileSending(const QString& server, const QString& reason);
[[nodiscard]] QString BrokeWhileReading(const QString& server, const QString& reason);

// The idle time-out: nothing moved for that long.
[[nodiscard]] QString NoAnswerWithin(std::chrono::milliseconds idle);
[[nodiscard]] QString CallNotTakenWithin(const QString& server, std::chrono::milliseconds idle);
// The overall limit of one call.
[[nodiscard]] QString CallDeadlinePassed(const QString& server, std::chrono::milliseconds deadline);
[[nodiscard]] QString Cancelled();

[[nodiscard]] QString AnswerTooLarge(std::size_t announced, std::size_t limit);
[[nodiscard]] QString AnswerGrewTooLarge(std::size_t limit);
[[nodiscard]] QString AnswerTooLargeExpanded(std::size_t limit);
[[nodiscard]] QString EmptyHttpAnswer(int status, const QString& reason);
[[nodiscard]] QString CompressedAnswerUnreadable(const QString& server, const QString& reason);
[[nodiscard]] QString ReplyNotHttp(const QString& server, const QString& reason);

// An HTTP error status whose body is no answer; `detail` says what was wrong with a JSON body, empty otherwise.
[[nodiscard]] QString HttpStatus(int status, const QString& reason, const QString& server, const QString& detail);
[[nodiscard]] QString TooManyRedirects(int limit);
[[nodiscard]] QString RedirectToUnencrypted(const QString& target);
[[nodiscard]] QString RedirectUnsupported(const QString& target);

// The TCP transport got an HTTP reply: the port is a web server's.
[[nodiscard]] QString PortSpeaksHttp(const QString& server);
[[nodiscard]] QString TcpOnly(const QString& protocol, const QString& server);

} // namespace ConnectionTexts
