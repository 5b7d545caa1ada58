#pragma once

#include "protocol/CertificatePolicy.h"
#include "protocol/JsonText.h"
#include "protocol/KorvexCall.h"
#include "protocol/KorvexTransport.h"
#include "protocol/ResultTypes.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

// The transport a profile uses to reach the server.
enum class TTALNLoginProtocol { tlpUnknown = 0, tlpDataSnap = 1, tlpRest = 2 };

// The one object that reaches the server: it holds where to connect and the transports, sends each call by the
// chosen transport and hands back the answer. Safe to call from any thread; calls on one transport never overlap.
class KorvexConnection final
{
public:
    KorvexConnection();
    ~KorvexConnection();
    KorvexConnection(const KorvexConnection&) = delete;
    KorvexConnection& operator=(const KorvexConnection&) = delete;

    TTALNLoginProtocol LoginProtocol = TTALNLoginProtocol::tlpUnknown;
    QString LoginHTTP = QStringLiteral("HTTP"); // scheme as stored in the profile; lower-cased when used
    QString LoginHost;
    QString LoginPort;

    // The idle time-out: the longest a call may go without a byte moving either way. The limits may change on the
    // UI thread while an abandoned call still runs on its worker; each call reads them once, when it begins.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }
    // The longest a whole call may take, however steadily its bytes come.
    void setCallDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    [[nodiscard]] std::chrono::milliseconds callDeadline() const { return m_deadline; }
    void setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy);
    // Replaces the transport of a protocol (a later transport, or a test double).
    void setTransport(TTALNLoginProtocol protocol, std::shared_ptr<KorvexTransport> transport);

    // Sends one call and returns the answer: the first element of the reply's "result", as text read in place.
    // Missing parameters or response data go as {}. Fails with a KorvexError on any transport or protocol error.
    // The call carries the cancellation token bound to the calling thread (KorvexCancellation::Scope), if any:
    // cancelling it makes the call fail at once with a KorvexError of kind Cancelled.
    [[nodiscard]] JsonText KorvexExecute(const QString& AHash, const QString& AMethod,
                                         std::optional<ordered_json> AParameters = std::nullopt,
                                         std::optional<ordered_json> AResponseData = std::nullopt);
    // As KorvexExecute, decoded into the result class the answer names. An error result is returned as it is;
    // an answer of no known class fails with the text of "xLensUnsupportedResultType".
    [[nodiscard]] std::unique_ptr<TTarvikResult> KorvexExecuteResult(
        const QString& AHash, const QString& AMethod, std::optional<ordered_json> AParameters = std::nullopt,
        std::optional<ordered_json> AResponseData = std::nullopt);

    // The answer inside a reply body: "result"[0], or a failure with the JSON text of "error".
    [[nodiscard]] static JsonText AnswerFromReply(std::shared_ptr<const PaddedBuffer> body);
    // Turns an answer into its result object, as KorvexExecuteResult does.
    [[nodiscard]] static std::unique_ptr<TTarvikResult> ResultFromAnswer(const JsonText& answer);

private:
    [[nodiscard]] std::shared_ptr<KorvexTransport> transportFor(TTALNLoginProtocol protocol) const;

    std::atomic<std::chrono::milliseconds> m_timeout{DefaultIdleTimeout};
    std::atomic<std::chrono::milliseconds> m_deadline{DefaultCallDeadline};
    std::shared_ptr<KorvexTransport> m_rest;
    std::shared_ptr<KorvexTransport> m_tcp; // the tlpDataSnap profiles' transport
};

// The fixed text of a call by a profile whose transport this build cannot use.
inline QString UnsupportedProtocolMessage() { return QStringLiteral("Nepodporovaný protokol připojení."); }
