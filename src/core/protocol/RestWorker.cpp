/*
 * Runs one asynchronous POST through Qt's network access and hands its outcome to a callback.
 * `post` stores the request and callback and calls `send`. Each `readyRead` appends to the body
 * and restarts a single-shot inactivity timer, and `onFinished` either follows a redirect by
 * sending again or builds the RestOutcome. Failures go through `fail`, which keeps the first
 * message and aborts the reply, so `onFinished` still runs and reports that message.
 */
#include "protocol/RestWorker.h"

#include "protocol/KorvexTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

RestWorker::RestWorker(std::shared_ptr<CertificatePolicy> policy) : m_policy(std::move(policy)) {}

RestWorker::~RestWorker()
{
    // Stops a call that is still in flight when the worker goes.
    if (m_reply)
        m_reply->abort();
}

void RestWorker::post(const QNetworkRequest& request, const QByteArray& body, std::chrono::milliseconds timeout,
                      std::function<void(RestOutcome)> done)
{
    // The manager and timer are created on the first post, as children of the worker, and are
    // deleted with it.
    if (m_network == nullptr) {
        m_network = new QNetworkAccessManager(this);
        m_inactivity = new QTimer(this);
        m_inactivity->setSingleShot(true);
        connect(m_inactivity, &QTimer::timeout, this, &RestWorker::onInactivity);
    }
    m_done = std::move(done);
    // The failure of an earlier call is cleared, and the redirect count is reset below, so the
    // redirect limit applies per call.
    m_failure.reset();
    m_timeout = timeout;
    m_request = request;
    // Redirects are followed here rather than by the network layer, which may send a redirected POST to the
    // old address twice.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_requestBody = body;
    m_redirects = 0;
    send();
}

void RestWorker::send()
{
    // Each send starts with an empty body, so the bytes of a redirect answer are not kept.
    m_body = PaddedBuffer();
    m_reply = m_network->post(m_request, m_requestBody);
    connect(m_reply, &QNetworkReply::readyRead, this, &RestWorker::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &RestWorker::onFinished);
    // Upload progress also restarts the timer, so slowly sending a large body does not count as
    // silence.
    connect(m_reply, &QNetworkReply::uploadProgress, m_inactivity, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        const QUrl url = m_reply->url();
        // The certificate policy decides: a refusal fails the call with its message, otherwise
        // these errors are ignored for this reply only.
        const auto refusal = m_policy->check(url.host(), quint16(url.port(443)),
                                             m_reply->sslConfiguration().peerCertificateChain(), errors);
        if (refusal)
            fail(*refusal);
        else
            m_reply->ignoreSslErrors(errors);
    });
    // The timer starts as the request goes out; each chunk read or sent restarts it.
    m_inactivity->start(int(m_timeout.count()));
}

bool RestWorker::followRedirect(QNetworkReply* reply)
{
    static constexpr int MaxRedirects = 8;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A call that has already failed is not redirected, so its failure reaches the outcome.
    if (status < 300 || status > 399 || location.isEmpty() || m_failure)
        return false;
    // A relative Location is resolved against the URL just called.
    const QUrl target = reply->url().resolved(location);
    // The count starts at 1 for the first redirect, so eight redirects are followed and the ninth
    // fails.
    if (++m_redirects > MaxRedirects) {
        m_failure = QStringLiteral("The server redirected the call more than %1 times.").arg(MaxRedirects);
        return false;
    }
    if (reply->url().scheme() == u"https" && target.scheme() != u"https") {
        m_failure = QStringLiteral("The server redirected the call from HTTPS to an unencrypted address (%1), which "
                                   "is refused.")
                        .arg(target.toDisplayString());
        return false;
    }
    if (target.scheme() != u"http" && target.scheme() != u"https") {
        m_failure = QStringLiteral("The server redirected the call to an unsupported address (%1).")
                        .arg(target.toDisplayString());
        return false;
    }
    // The new address gets the same method and body. The old reply is deleted later because its
    // finished signal is still being handled.
    m_request.setUrl(target);
    reply->deleteLater();
    send();
    return true;
}

void RestWorker::onReadyRead()
{
    m_inactivity->start(int(m_timeout.count()));
    // Zero capacity marks the first chunk of this body, the only point where the length header is
    // checked.
    if (m_body.capacity() == 0) {
        // Most servers announce the length: take it in one allocation, and refuse what is too large at once.
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > qint64(MaxAnswerBytes)) {
            fail(QStringLiteral("The server's answer is too large (%1 MB; at most %2 MB are accepted).")
                     .arg(announced >> 20)
                     .arg(MaxAnswerBytes >> 20));
            return;
        }
        // With no length announced, 64 KiB are reserved and the body grows as needed.
        m_body.reserve(announced > 0 ? std::size_t(announced) : std::size_t(64) << 10);
    }
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    // The limit is checked before every append, so the body never grows past MaxAnswerBytes.
    if (m_body.size() + std::size_t(available) > MaxAnswerBytes) {
        fail(QStringLiteral("The server's answer is too large (more than %1 MB).").arg(MaxAnswerBytes >> 20));
        return;
    }
    char* space = m_body.appendSpace(std::size_t(available));
    const qint64 read = m_reply->read(space, available);
    // Only the bytes actually read are committed; a failed read commits none.
    m_body.commit(read > 0 ? std::size_t(read) : 0);
}

void RestWorker::onInactivity()
{
    // The timeout is shown in seconds: 60000 ms reads as 60.
    fail(QStringLiteral("The server did not answer within %1 seconds.").arg(double(m_timeout.count()) / 1000.0));
}

void RestWorker::fail(const QString& message)
{
    // Only the first message is kept, so the error caused by the abort itself does not replace it.
    if (!m_failure)
        m_failure = message;
    if (m_reply)
        m_reply->abort();
}

void RestWorker::onFinished()
{
    m_inactivity->stop();
    QNetworkReply* reply = m_reply;
    if (reply == nullptr)
        return;
    if (followRedirect(reply))
        return;
    // Bytes still unread when finished arrives are taken now, under the same size check.
    if (!m_failure && reply->bytesAvailable() > 0)
        onReadyRead();
    RestOutcome outcome;
    // Any HTTP status is an answer whose body is read; only a failure below HTTP (or ours) fails the call.
    const bool gotHttpAnswer = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (m_failure) {
        outcome.failure = m_failure;
    } else if (!gotHttpAnswer && reply->error() != QNetworkReply::NoError) {
        const QUrl url = reply->url();
        outcome.failure = QStringLiteral("Cannot reach the server %1:%2 (%3).")
                              .arg(url.host())
                              .arg(url.port())
                              .arg(reply->errorString());
    } else if (m_body.size() == 0) {
        // An HTTP answer with an empty body fails, naming its status and reason.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        outcome.failure = QStringLiteral("The server sent an empty answer (HTTP status %1 %2).")
                              .arg(status)
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else {
        outcome.body = std::move(m_body);
    }
    // Members are cleared and the callback is moved out before it runs, so the callback may start
    // the next post.
    m_reply = nullptr;
    reply->deleteLater();
    m_body = PaddedBuffer();
    auto done = std::move(m_done);
    m_done = nullptr;
    done(std::move(outcome));
}
