#include "protocol/RestTransport.h"

#include "protocol/CallClock.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/HttpExchange.h"
#include "protocol/KorvexError.h"
#include "protocol/ReplyEnvelope.h"
#include "protocol/ValueEscaping.h"

#include <QUrl>

namespace {

constexpr int MaxRedirects = 8;

QString serverOf(const QUrl& url)
{
    return url.host() + u':' + QString::number(url.port(url.scheme() == u"https" ? 443 : 80));
}

// A body is taken for JSON by its first character, whatever the content type says.
bool looksLikeJson(const PaddedBuffer& body)
{
    const std::string_view text = body.view();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

// The body of an answer with an HTTP error status, when it still is the server's reply; otherwise the failure
// names the status, since a page from a proxy or a web server says nothing a user could act on.
PaddedBuffer acceptedBody(HttpAnswer answer, const QUrl& url)
{
    if (answer.status >= 200 && answer.status <= 299) {
        if (answer.body.size() == 0)
            throw KorvexError(ConnectionTexts::EmptyHttpAnswer(answer.status, answer.reason));
        return std::move(answer.body);
    }
    QString detail;
    if (answer.body.size() > 0 && looksLikeJson(answer.body)) {
        // Read in place: the buffer stays the answer's, to be returned as it is.
        const std::shared_ptr<const PaddedBuffer> view(std::shared_ptr<void>(), &answer.body);
        const ReplyEnvelope reply = ReplyEnvelope::Read(view);
        // The server reports errors in the body of an error status; its own words are what the user needs.
        if (reply.kind != ReplyEnvelope::Kind::Unreadable)
            return std::move(answer.body);
        detail = reply.message;
    }
    throw KorvexError(ConnectionTexts::HttpStatus(answer.status, answer.reason, serverOf(url), detail));
}

// Where a redirect sends the call, after checking it may go there.
QUrl redirectTarget(const QUrl& from, const QUrl& target, int redirects)
{
    if (redirects > MaxRedirects)
        throw KorvexError(ConnectionTexts::TooManyRedirects(MaxRedirects));
    if (from.scheme() == u"https" && target.scheme() != u"https")
        throw KorvexError(ConnectionTexts::RedirectToUnencrypted(target.toDisplayString()));
    if (target.scheme() != u"http" && target.scheme() != u"https")
        throw KorvexError(ConnectionTexts::RedirectUnsupported(target.toDisplayString()));
    return target;
}

} // namespace

RestTransport::RestTransport(std::shared_ptr<CertificatePolicy> policy) : m_policy(std::move(policy)) {}

void RestTransport::setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy)
{
    std::lock_guard lock(m_callMutex);
    m_policy = std::move(policy);
}

QString RestTransport::BaseUrl(const KorvexEndpoint& endpoint)
{
    return QStringLiteral("%1://%2:%3/datasnap/rest/TTarvikMethods").arg(endpoint.scheme, endpoint.host, endpoint.port);
}

QByteArray RestTransport::RequestBody(const KorvexCall& call)
{
    const std::string body = EscapeRequestBody(EnvelopeJson(call));
    return QByteArray(body.data(), qsizetype(body.size()));
}

PaddedBuffer RestTransport::Execute(const KorvexEndpoint& endpoint, const KorvexCall& call)
{
    QUrl url(BaseUrl(endpoint) + QStringLiteral("/\"Execute\""));
    bool portValid = false;
    const int port = endpoint.port.toInt(&portValid);
    if (!url.isValid() || endpoint.host.isEmpty() || !portValid || port <= 0 || port > 65535 ||
        (endpoint.scheme != u"http" && endpoint.scheme != u"https"))
        throw KorvexError(ConnectionTexts::InvalidAddress(BaseUrl(endpoint)));
    const QByteArray body = RequestBody(call);

    std::lock_guard lock(m_callMutex);
    // The clock runs from here: waiting for the call before this one is no part of this call's time.
    CallClock clock(endpoint);
    clock.ThrowIfCancelledOrLate(); // cancelled before it began: nothing is sent
    for (int redirects = 1;; ++redirects) {
        HttpExchange exchange(url, body, clock, endpoint.maxAnswerBytes, m_policy);
        HttpAnswer answer = exchange.Run();
        // Redirects are followed here, with the same method and body, each address reached once.
        if (answer.status >= 300 && answer.status <= 399 && !answer.redirectTo.isEmpty()) {
            url = redirectTarget(url, answer.redirectTo, redirects);
            continue;
        }
        return acceptedBody(std::move(answer), url);
    }
}
