#include "protocol/RestTransport.h"

#include "protocol/KorvexError.h"
#include "protocol/RestWorker.h"
#include "protocol/ValueEscaping.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <future>

RestTransport::RestTransport(std::shared_ptr<CertificatePolicy> policy)
    : m_thread(std::make_unique<QThread>()), m_worker(new RestWorker(std::move(policy)))
{
    m_thread->setObjectName(QStringLiteral("KorvexRest"));
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
}

RestTransport::~RestTransport()
{
    std::lock_guard lock(m_callMutex);
    // The network objects hand their sockets to deleteLater(); run those deletions before the thread ends, or the
    // sockets (and their TLS contexts) would never be freed.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker] {
            delete worker;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void RestTransport::setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy)
{
    std::lock_guard lock(m_callMutex);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, policy = std::move(policy)] { worker->setCertificatePolicy(policy); },
        Qt::BlockingQueuedConnection);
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
    const QUrl url(BaseUrl(endpoint) + QStringLiteral("/\"Execute\""));
    bool portValid = false;
    const int port = endpoint.port.toInt(&portValid);
    if (!url.isValid() || endpoint.host.isEmpty() || !portValid || port <= 0 || port > 65535)
        throw KorvexError(QStringLiteral("The server address %1 is not valid.").arg(BaseUrl(endpoint)));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    request.setRawHeader("Accept-Charset", "UTF-8, *;q=0.8");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const QByteArray body = RequestBody(call);

    std::lock_guard lock(m_callMutex);
    std::promise<RestOutcome> promise;
    std::future<RestOutcome> future = promise.get_future();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, request, body, timeout = endpoint.timeout, &promise] {
        worker->post(request, body, timeout, [&promise](RestOutcome outcome) { promise.set_value(std::move(outcome)); });
    });
    RestOutcome outcome = future.get();
    if (outcome.failure)
        throw KorvexError(*outcome.failure);
    return std::move(outcome.body);
}
