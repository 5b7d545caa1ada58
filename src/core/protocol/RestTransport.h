#pragma once

#include "protocol/CertificatePolicy.h"
#include "protocol/KorvexTransport.h"

#include <QByteArray>

#include <memory>
#include <mutex>

// The REST transport: POST of the escaped envelope to <scheme>://<host>:<port>/datasnap/rest/TTarvikMethods/
// "Execute", made with libcurl on the calling thread (a request worker, or the UI thread of the few
// synchronous flows). Every call goes on a new connection and is sent once: Qt's network access sends a POST
// again when the connection closes before the answer begins, and no setting of it stops that.
class RestTransport final : public KorvexTransport
{
public:
    explicit RestTransport(std::shared_ptr<CertificatePolicy> policy = std::make_shared<AcceptAnyCertificatePolicy>());

    [[nodiscard]] PaddedBuffer Execute(const KorvexEndpoint& endpoint, const KorvexCall& call) override;

    void setCertificatePolicy(std::shared_ptr<CertificatePolicy> policy);
    [[nodiscard]] static QString BaseUrl(const KorvexEndpoint& endpoint);
    // The exact bytes sent as the body of a call.
    [[nodiscard]] static QByteArray RequestBody(const KorvexCall& call);

private:
    std::mutex m_callMutex; // one call at a time on the wire
    std::shared_ptr<CertificatePolicy> m_policy;
};
