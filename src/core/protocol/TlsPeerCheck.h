#pragma once

#include "protocol/CertificatePolicy.h"

#include <QString>

#include <memory>
#include <optional>

// The certificate check of one HTTPS connection made with libcurl (OpenSSL): the server's chain is validated
// against the system's authorities as Qt sees them (QSslCertificate::verify, so what a QSslConfiguration adds
// counts too); a chain that does not validate goes to the certificate policy, and the handshake fails unless
// the policy accepts it. It all happens inside the handshake, so a refused server never receives a byte of
// the call.
class TlsPeerCheck final
{
public:
    TlsPeerCheck(std::shared_ptr<CertificatePolicy> policy, QString host, quint16 port);

    // Hooks the check into the transfer; the object must outlive it.
    void Install(void* curlEasy);
    // The policy's refusal, when it refused.
    [[nodiscard]] const std::optional<QString>& refusal() const { return m_refusal; }

    // The OpenSSL verification of the server's chain (an X509_STORE_CTX); 1 accepts, 0 fails the handshake.
    int Verify(void* storeContext);

private:
    std::shared_ptr<CertificatePolicy> m_policy;
    QString m_host;
    quint16 m_port;
    std::optional<QString> m_refusal;
};
