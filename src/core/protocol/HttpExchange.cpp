/*
 * Sends one JSON POST with libcurl and returns the status, reason, body and any redirect target,
 * turning each failure into a KorvexError whose message is chosen for what went wrong. Run drives
 * an easy handle inside a multi handle in short polls, so that between polls the CallClock can end
 * the call on cancellation, at its deadline or after an idle spell; a cancellation from another
 * thread wakes the poll. libcurl calls OnHeader, OnBody and OnProgress from inside
 * curl_multi_perform on Run's thread. They report activity to the clock, apply the size limit of
 * the answer and leave a failure text for Run to throw. failureMessage reads m_handles, so it
 * serves only after Run has created them.
 */
#include "protocol/HttpExchange.h"

#include "protocol/ConnectionTexts.h"
#include "protocol/HttpResponseHead.h"
#include "protocol/KorvexError.h"
#include "protocol/TlsPeerCheck.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

// Reads of up to this much at a time keep a large answer quick without a large buffer.
constexpr long ReceiveBufferBytes = 256 * 1024;
// How long one wait for the network may last before the clock is asked again.
constexpr std::chrono::milliseconds WaitSlice{1000};

// curl_global_init is not thread-safe, so call_once runs it once for the first exchange on any
// thread; its result is not checked.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl takes plain C callbacks. These turn the user pointer set in Run back into the exchange
// and pass size * count bytes. Returning any other count makes libcurl abort the transfer, which
// the members use to stop on a failure.
std::size_t headerCallback(char* line, std::size_t size, std::size_t count, void* exchange)
{
    return static_cast<HttpExchange*>(exchange)->OnHeader(line, size * count);
}

std::size_t bodyCallback(char* bytes, std::size_t size, std::size_t count, void* exchange)
{
    return static_cast<HttpExchange*>(exchange)->OnBody(bytes, size * count);
}

// The total sizes are ignored; a non-zero return would abort the transfer.
int progressCallback(void* exchange, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    return static_cast<HttpExchange*>(exchange)->OnProgress(downloaded, uploaded);
}

QString systemError(long code)
{
    return QString::fromLocal8Bit(std::strerror(int(code)));
}

} // namespace

// The libcurl handles of one exchange, freed in the order libcurl needs.
struct HttpExchange::Handles
{
    // Either handle may be null here; Run checks both before any use.
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    bool added = false;
    std::optional<TlsPeerCheck> tls;

    // The easy handle must leave the multi handle before either is cleaned up, and the header list
    // is freed last because the easy handle refers to it. `added` limits the removal to a handle
    // that was actually added.
    ~Handles()
    {
        if (added)
            curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }
};

HttpExchange::HttpExchange(QUrl url, const QByteArray& body, CallClock& clock, std::size_t limit,
                           std::shared_ptr<CertificatePolicy> policy)
    : m_url(std::move(url)), m_body(body), m_clock(clock), m_policy(std::move(policy)), m_answer(limit)
{
    initialiseOnce();
}

HttpExchange::~HttpExchange() = default;

QString HttpExchange::server() const
{
    // The port falls back to 443 for https and 80 otherwise, so every message names one, as in
    // "host:443".
    return m_url.host() + u':' + QString::number(m_url.port(m_url.scheme() == u"https" ? 443 : 80));
}

HttpAnswer HttpExchange::Run()
{
    // Each call of Run builds fresh handles and replaces any from an earlier call.
    m_handles = std::make_unique<Handles>();
    Handles& handles = *m_handles;
    if (handles.multi == nullptr || handles.easy == nullptr)
        throw KorvexError(ConnectionTexts::HttpClientFailed(server()));
    CURL* easy = handles.easy;
    for (const char* header : {"Content-Type: application/json",
                               "Accept: application/json, text/plain; q=0.9, text/html;q=0.8,",
                               "Accept-Charset: UTF-8, *;q=0.8",
                               // The connection is not kept, so the server need not keep it either.
                               "Connection: close",
                               // No "Expect: 100-continue" round trip before a large body.
                               "Expect:"})
        handles.headers = curl_slist_append(handles.headers, header);

    const QByteArray url = m_url.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl copies string options such as the URL, but POSTFIELDS only points at m_body's bytes,
    // so m_body must stay unchanged until the transfer ends. The explicit size lets a body that
    // contains zero bytes go whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_body.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // Redirects are not followed: a 3xx answer comes back with its target in redirectTo. Each call
    // opens a new connection, and no connection is kept for reuse.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, ""); // as before: no proxy from the environment
    // Stops libcurl from using signals, which threads of one process would share.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, bodyCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Progress reports must be on for the xferinfo callback to run at all.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (m_url.scheme() == u"https") {
        handles.tls.emplace(m_policy, m_url.host(), quint16(m_url.port(443)));
        handles.tls->Install(easy);
    }
    if (curl_multi_add_handle(handles.multi, easy) != CURLM_OK)
        throw KorvexError(ConnectionTexts::HttpClientFailed(server()));
    // Set only after the add succeeded, so the destructor removes only a handle that is really in
    // the multi handle.
    handles.added = true;

    // A cancellation wakes the wait below at once, from whichever thread cancels.
    const KorvexCancellation::Wake wake(m_clock.cancellation(), [multi = handles.multi] { curl_multi_wakeup(multi); });
    int running = 1;
    // Each turn lets libcurl work, stops when the transfer is over or a callback has recorded a
    // failure, asks the clock about cancellation and deadline, and otherwise waits on the sockets
    // for the time WaitBudget grants for one WaitSlice.
    while (true) {
        if (curl_multi_perform(handles.multi, &running) != CURLM_OK)
            throw KorvexError(ConnectionTexts::HttpClientFailed(server()));
        if (running == 0 || m_failure)
            break;
        m_clock.ThrowIfCancelledOrLate();
        if (m_clock.Due() == CallClock::Stop::Idle) {
            curl_off_t connectedAfter = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
            // After an idle spell, a connect time of zero means no connection was ever made, which
            // picks the message.
            if (connectedAfter == 0)
                throw KorvexError(ConnectionTexts::NotConnectedWithin(server(), m_clock.idle()));
            throw KorvexError(ConnectionTexts::NoAnswerWithin(m_clock.idle()));
        }
        curl_multi_poll(handles.multi, nullptr, 0, int(m_clock.WaitBudget(WaitSlice).count()), nullptr);
    }
    // A callback's own failure text is thrown in place of the write error that its zero return
    // causes in libcurl.
    if (m_failure)
        throw KorvexError(*m_failure);

    int queued = 0;
    CURLcode result = CURLE_OK;
    // Every queued message is read; the DONE one carries the result of the transfer.
    while (CURLMsg* message = curl_multi_info_read(handles.multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    if (result != CURLE_OK)
        throw KorvexError(failureMessage(result));

    HttpAnswer answer;
    answer.status = m_status;
    answer.reason = m_reason;
    answer.body = m_answer.Take();
    if (m_status >= 300 && m_status <= 399) {
        char* location = nullptr;
        // libcurl still reports the Location target of a 3xx answer even though it does not follow
        // it.
        if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
            answer.redirectTo = QUrl::fromEncoded(QByteArray(location));
    }
    return answer;
}

std::size_t HttpExchange::OnHeader(const char* line, std::size_t size)
{
    // Each header line counts as server activity for the idle limit; the bytes counted here later
    // tell whether the server said anything.
    m_clock.Moved();
    m_headBytes += size;
    const std::string_view text(line, size);
    if (const auto status = HttpResponseHead::ParseStatusLine(text)) {
        // A new response begins (after an interim 1xx one, say): only its own fields count.
        m_status = status->code;
        m_reason = status->reason;
        m_compressed = false;
        return size;
    }
    if (const auto encoding = HttpResponseHead::FieldValue(text, "Content-Encoding"))
        m_compressed = !encoding->empty() && *encoding != "identity";
    if (const auto value = HttpResponseHead::FieldValue(text, "Content-Length")) {
        const auto length = HttpResponseHead::ParseLength(*value);
        // A declared length over the limit stops the transfer before any body arrives, even when
        // it is the length of compressed bytes.
        if (length && *length > m_answer.limit()) {
            m_failure = ConnectionTexts::AnswerTooLarge(std::size_t(*length), m_answer.limit());
            return 0;
        }
        // A compressed answer's length is that of the compressed bytes, which tells nothing of its expanded size.
        if (length && !m_compressed)
            (void)m_answer.Expect(std::size_t(*length));
    }
    return size;
}

std::size_t HttpExchange::OnBody(const char* bytes, std::size_t size)
{
    m_clock.Moved();
    // libcurl decompresses before this callback, so a compressed answer can pass the limit even
    // when its declared length fitted; the message tells these cases apart.
    if (!m_answer.Append(bytes, size)) {
        m_failure = m_compressed ? ConnectionTexts::AnswerTooLargeExpanded(m_answer.limit())
                                 : ConnectionTexts::AnswerGrewTooLarge(m_answer.limit());
        return 0;
    }
    return size;
}

int HttpExchange::OnProgress(std::int64_t, std::int64_t uploaded)
{
    // Bytes of the call leaving count as activity too: a slow upload is not a silent server.
    if (uploaded != m_uploaded) {
        m_uploaded = uploaded;
        m_clock.Moved();
    }
    return 0;
}

QString HttpExchange::failureMessage(int code) const
{
    const auto result = CURLcode(code);
    // A refusal from the certificate check takes precedence over every libcurl code.
    if (m_handles->tls && m_handles->tls->refusal())
        return *m_handles->tls->refusal();
    CURL* easy = m_handles->easy;
    long systemCode = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemCode);
    const QString detail = m_errorText[0] != '\0' ? QString::fromUtf8(m_errorText)
                                                  : QString::fromUtf8(curl_easy_strerror(result));
    // `reason` prefers the system's error text, while `detail` prefers libcurl's error buffer over
    // its generic text for the code.
    const QString reason = systemCode != 0 ? systemError(systemCode) : detail;
    // OnProgress counts the uploaded bytes, so this tells whether the whole body left.
    const bool sentWhole = m_uploaded >= m_body.size();
    switch (result) {
    case CURLE_URL_MALFORMAT:
        return ConnectionTexts::InvalidAddress(m_url.toDisplayString());
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return ConnectionTexts::CannotReach(server(), reason);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
        return ConnectionTexts::SecureConnectionFailed(server(), detail);
    case CURLE_BAD_CONTENT_ENCODING:
        return ConnectionTexts::CompressedAnswerUnreadable(server(), detail);
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // bytes without a status line, which HTTP/0.9 would have been
        return ConnectionTexts::ReplyNotHttp(server(), detail);
    case CURLE_SEND_ERROR:
        if (!sentWhole)
            return ConnectionTexts::BrokeWhileSending(server(), reason);
        [[fallthrough]];
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        // The server was reached and took the call; whether it said anything decides the message.
        if (m_headBytes == 0)
            return ConnectionTexts::ClosedWithoutAnswer(server());
        // A receive error that carries a system error and follows some header bytes is reported as
        // a break while reading; any other case is reported as a close before the answer was
        // complete.
        if (result == CURLE_RECV_ERROR && systemCode != 0)
            return ConnectionTexts::BrokeWhileReading(server(), reason);
        return ConnectionTexts::ClosedBeforeAnswerComplete(server());
    default:
        // Any other code is reported as a break while reading, with libcurl's detail.
        return ConnectionTexts::BrokeWhileReading(server(), detail);
    }
}
