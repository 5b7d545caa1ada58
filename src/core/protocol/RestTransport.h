#pragma once

#include "protocol/CertificatePolicy.h"
#include "protocol/KorvexTransport.h"

#include <memory>
#include <mutex>

class QThread;
class RestWorker;

// The REST transport: POST of the escaped envelope to <scheme>://<host>:<port>/datasnap/rest/TTarvikMethods/
// "Execute". The network objects live on a thread of their own, so that any thread (a request worker or the UI
// thread of the few synchronous flows) can make a blocking call without running an event loop itself.
class RestTransport final : public KorvexTransport
{
public:
    explicit RestTransport(std::shared_ptr<CertificatePolicy> policy = std::make_shared<AcceptAnyCertificatePolicy>());
    ~RestTransport() override;
    RestTransport(const RestTransport&) = delete;
    RestTransport& operator=(const RestTransport&) = delete;

    [[nodiscard]] PaddedBuffer Execute(const KorvexEndpoint& endpoint, const KorvexCall& call) override;

    void setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy);
    [[nodiscard]] static QString BaseUrl(const KorvexEndpoint& endpoint);
    // The exact bytes sent as the body of a call.
    [[nodiscard]] static QByteArray RequestBody(const KorvexCall& call);

private:
    std::mutex m_callMutex; // one call at a time on the wire
    std::unique_ptr<QThread> m_thread;
    RestWorker* m_worker = nullptr; // lives on m_thread
};
