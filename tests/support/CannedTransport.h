#pragma once

#include "protocol/KorvexTransport.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A transport without a socket, for tests of screens and workflows: it answers each call from a table of canned
// reply bodies by method and records every call. The outcomes of a method are used in the order they were given;
// the last one answers every later call. A call the table has no outcome for fails like an unreachable server and
// is listed by Unexpected(), so a test proves what the client sent; with PassTo it goes to a real transport instead.
// Safe to call from the request workers.
class CannedTransport final : public KorvexTransport
{
public:
    // The next call of AMethod answers with this reply body ({"result": [...]} or {"error": ...}).
    void Answer(const QString& AMethod, const QByteArray& AReplyBody);
    // The next call of AMethod fails as a transport failure with this message.
    void Fail(const QString& AMethod, const QString& AMessage);
    // Drops the outcomes still canned for AMethod: its later calls go to the transport passed to.
    void Forget(const QString& AMethod);
    // Calls without a canned outcome go to this transport.
    void PassTo(std::shared_ptr<KorvexTransport> AInner);
    // Runs on the calling thread before each call is answered; it may change where a passed-on call goes.
    // ACallNumber counts from 1.
    std::function<void(KorvexEndpoint& AEndpoint, const KorvexCall& ACall, int ACallNumber)> BeforeCall;

    PaddedBuffer Execute(const KorvexEndpoint& AEndpoint, const KorvexCall& ACall) override;

    [[nodiscard]] std::vector<KorvexCall> Calls() const;
    [[nodiscard]] std::vector<KorvexEndpoint> Endpoints() const;
    // The methods called, in order.
    [[nodiscard]] QStringList Methods() const;
    // The parameter objects sent, as compact JSON, in order.
    [[nodiscard]] QStringList Parameters() const;
    // Methods called without a canned outcome and without a transport to pass them to.
    [[nodiscard]] QStringList Unexpected() const;

private:
    struct Outcome
    {
        QByteArray replyBody;
        QString failure; // a transport failure when not empty
    };

    mutable QMutex m_mutex;
    std::map<QString, std::deque<Outcome>> m_outcomes;
    std::shared_ptr<KorvexTransport> m_inner;
    std::vector<KorvexCall> m_calls;
    std::vector<KorvexEndpoint> m_endpoints;
    QStringList m_unexpected;
};
