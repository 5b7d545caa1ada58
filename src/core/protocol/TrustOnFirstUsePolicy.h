#pragma once

#include "protocol/CertificatePolicy.h"

#include <memory>

class TrustedCertificates;

// Trust on first use for servers whose certificate does not validate: the first certificate such a server
// (host and port) presents is remembered and accepted, later the same one is accepted, and a different one
// refuses the call with both fingerprints, since it may be someone between the user and the server. A
// certificate that validates never reaches a policy, so it passes as before. Called on transport threads.
class TrustOnFirstUsePolicy final : public CertificatePolicy
{
public:
    explicit TrustOnFirstUsePolicy(std::shared_ptr<TrustedCertificates> store);

    [[nodiscard]] std::optional<QString> check(const QString& host, quint16 port,
                                               const QList<QSslCertificate>& chain,
                                               const QList<QSslError>& errors) override;

    [[nodiscard]] const std::shared_ptr<TrustedCertificates>& store() const { return m_store; }

private:
    std::shared_ptr<TrustedCertificates> m_store;
};
