/*
 * Answers transport calls from a queue of canned outcomes kept per method, and records each call
 * and its endpoint. Answer and Fail append to a method's queue, Forget drops the queue, and
 * Execute reads from the front but keeps the last entry, so that entry repeats. Calls with no
 * outcome go to the inner transport when one is set, and otherwise they throw. All shared state
 * sits behind one mutex, which is released before BeforeCall runs and before the inner transport
 * is called.
 */
#include "CannedTransport.h"

#include "protocol/KorvexError.h"

#include <QMutexLocker>

void CannedTransport::Answer(const QString& AMethod, const QByteArray& AReplyBody)
{
    QMutexLocker lock(&m_mutex);
    m_outcomes[AMethod].push_back({AReplyBody, {}});
}

void CannedTransport::Fail(const QString& AMethod, const QString& AMessage)
{
    QMutexLocker lock(&m_mutex);
    m_outcomes[AMethod].push_back({{}, AMessage});
}

void CannedTransport::Forget(const QString& AMethod)
{
    QMutexLocker lock(&m_mutex);
    m_outcomes.erase(AMethod);
}

void CannedTransport::PassTo(std::shared_ptr<KorvexTransport> AInner)
{
    QMutexLocker lock(&m_mutex);
    m_inner = std::move(AInner);
}

PaddedBuffer CannedTransport::Execute(const KorvexEndpoint& AEndpoint, const KorvexCall& ACall)
{
    // The endpoint is copied so BeforeCall can change it and a passed-on call uses the changed
    // copy, while m_endpoints keeps the endpoint as it was given.
    KorvexEndpoint endpoint = AEndpoint;
    int number = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_calls.push_back(ACall);
        m_endpoints.push_back(AEndpoint);
        // The number is taken after the push, so the first call gets 1.
        number = int(m_calls.size());
    }
    if (BeforeCall)
        BeforeCall(endpoint, ACall, number);

    std::shared_ptr<KorvexTransport> inner;
    Outcome outcome;
    bool canned = false;
    {
        QMutexLocker lock(&m_mutex);
        auto found = m_outcomes.find(ACall.method);
        if (found != m_outcomes.end() && !found->second.empty()) {
            canned = true;
            outcome = found->second.front();
            // An entry is popped only while others follow it: after Answer(A) and Answer(B), calls
            // get A, then B, then B again for every later call.
            if (found->second.size() > 1)
                found->second.pop_front();
        } else if (m_inner) {
            inner = m_inner;
        } else {
            // Recorded while the lock is held; the exception is thrown below, once the lock has
            // been released.
            m_unexpected << ACall.method;
        }
    }
    if (inner)
        return inner->Execute(endpoint, ACall);
    if (!canned)
        throw KorvexError(QStringLiteral("No canned answer for %1").arg(ACall.method));
    if (!outcome.failure.isEmpty())
        throw KorvexError(outcome.failure);
    return PaddedBuffer::fromBytes(std::string_view(outcome.replyBody.constData(), std::size_t(outcome.replyBody.size())));
}

std::vector<KorvexCall> CannedTransport::Calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

std::vector<KorvexEndpoint> CannedTransport::Endpoints() const
{
    QMutexLocker lock(&m_mutex);
    return m_endpoints;
}

QStringList CannedTransport::Methods() const
{
    QMutexLocker lock(&m_mutex);
    QStringList methods;
    for (const KorvexCall& call : m_calls)
        methods << call.method;
    return methods;
}

QStringList CannedTransport::Parameters() const
{
    QMutexLocker lock(&m_mutex);
    QStringList parameters;
    for (const KorvexCall& call : m_calls)
        parameters << QString::fromStdString(call.parameters.dump());
    return parameters;
}

QStringList CannedTransport::Unexpected() const
{
    QMutexLocker lock(&m_mutex);
    return m_unexpected;
}
