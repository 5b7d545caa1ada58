/*
 * Turns one call into a request. KorvexExecute checks the thread's cancellation token, picks the
 * transport by LoginProtocol, and fills the call and an endpoint from the profile fields and
 * limits. AnswerFromReply keeps only the answer slice of the returned body, and ResultFromAnswer
 * decodes that slice for KorvexExecuteResult. A call holds its own reference to its transport for
 * its whole run.
 */
#include "protocol/KorvexConnection.h"

#include "protocol/ConnectionTexts.h"
#include "protocol/CoreTexts.h"
#include "protocol/KorvexError.h"
#include "protocol/ReplyEnvelope.h"
#include "protocol/RestTransport.h"
#include "protocol/TcpTransport.h"

KorvexConnection::KorvexConnection()
    : m_rest(std::make_shared<RestTransport>()), m_tcp(std::make_shared<TcpTransport>())
{
}

KorvexConnection::~KorvexConnection() = default;

void KorvexConnection::setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy)
{
    // Only a RestTransport takes the policy. A double given by setTransport, or a transport set
    // later, does not get it.
    if (auto* rest = dynamic_cast<RestTransport*>(m_rest.get()))
        rest->setCertificatePolicy(std::move(policy));
}

void KorvexConnection::setTransport(TTALNLoginProtocol protocol, std::shared_ptr<KorvexTransport> transport)
{
    if (protocol == TTALNLoginProtocol::tlpRest)
        m_rest = std::move(transport);
    else if (protocol == TTALNLoginProtocol::tlpDataSnap)
        m_tcp = std::move(transport);
}

std::shared_ptr<KorvexTransport> KorvexConnection::transportFor(TTALNLoginProtocol protocol) const
{
    switch (protocol) {
    case TTALNLoginProtocol::tlpRest: return m_rest;
    case TTALNLoginProtocol::tlpDataSnap: return m_tcp;
    // tlpUnknown and any value outside the enum reach the null return, which KorvexExecute reports
    // as an unsupported protocol.
    case TTALNLoginProtocol::tlpUnknown: break;
    }
    return nullptr;
}

JsonText KorvexConnection::KorvexExecute(const QString& AHash, const QString& AMethod,
                                         std::optional<ordered_json> AParameters,
                                         std::optional<ordered_json> AResponseData)
{
    // A work step given up goes no further: its next call would only reach a server the user has left.
    const std::shared_ptr<KorvexCancellation> cancellation = KorvexCancellation::Current();
    if (cancellation && cancellation->IsCancelled())
        throw KorvexError(ConnectionTexts::Cancelled(), KorvexError::Kind::Cancelled);
    const std::shared_ptr<KorvexTransport> transport = transportFor(LoginProtocol);
    if (!transport)
        throw KorvexError(UnsupportedProtocolMessage());
    KorvexCall call;
    call.hash = AHash;
    call.method = AMethod;
    // A null JSON value counts as absent, so the call keeps its default {} and the server never
    // receives null there.
    if (AParameters && !AParameters->is_null())
        call.parameters = std::move(*AParameters);
    if (AResponseData && !AResponseData->is_null())
        call.responseData = std::move(*AResponseData);
    KorvexEndpoint endpoint;
    endpoint.scheme = LoginHTTP.toLower();
    endpoint.host = LoginHost;
    endpoint.port = LoginPort;
    // The atomic limits are read once here, so a change made meanwhile applies only to later
    // calls.
    endpoint.timeout = m_timeout;
    endpoint.deadline = m_deadline;
    endpoint.cancellation = cancellation;
    // The body goes into a shared buffer so that the returned answer can be a slice of it that
    // keeps it alive.
    auto body = std::make_shared<const PaddedBuffer>(transport->Execute(endpoint, call));
    return AnswerFromReply(std::move(body));
}

std::unique_ptr<TTarvikResult> KorvexConnection::KorvexExecuteResult(const QString& AHash, const QString& AMethod,
                                                                     std::optional<ordered_json> AParameters,
                                                                     std::optional<ordered_json> AResponseData)
{
    return ResultFromAnswer(KorvexExecute(AHash, AMethod, std::move(AParameters), std::move(AResponseData)));
}

JsonText KorvexConnection::AnswerFromReply(std::shared_ptr<const PaddedBuffer> body)
{
    ReplyEnvelope reply = ReplyEnvelope::Read(std::move(body));
    if (reply.kind != ReplyEnvelope::Kind::Answer)
        throw KorvexError(reply.message);
    return std::move(reply.answer);
}

std::unique_ptr<TTarvikResult> KorvexConnection::ResultFromAnswer(const JsonText& answer)
{
    const std::string_view text = answer.text();
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    // Empty or blank text, or text starting with anything but '{', such as an array or a string,
    // is refused before the type is read.
    if (start == std::string_view::npos || text[start] != '{')
        throw KorvexError(QStringLiteral("The server's answer is not a JSON object."));
    const TTarvikDataType type = TTarvikResult::GetResultDataTypeJSON(text);
    auto result = CreateResultFromJSON(answer, type);
    if (!result)
        throw KorvexError(CoreTexts::UnsupportedResultType());
    return result;
}
