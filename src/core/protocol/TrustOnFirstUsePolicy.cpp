/*
 * Decides whether the call may go on for a chain that did not validate. It compares the
 * fingerprint of the server's own certificate with the one remembered for its host and port, and
 * ignores the validation errors themselves.
 */
#include "protocol/TrustOnFirstUsePolicy.h"

#include "storage/ProfileTexts.h"
#include "storage/TrustedCertificates.h"

TrustOnFirstUsePolicy::TrustOnFirstUsePolicy(std::shared_ptr<TrustedCertificates> store) : m_store(std::move(store))
{
}

std::optional<QString> TrustOnFirstUsePolicy::check(const QString& host, quint16 port,
                                                    const QList<QSslCertificate>& chain, const QList<QSslError>&)
{
    const QString server = TrustedCertificates::ServerName(host, port);
    // The server's own certificate is the first of the chain; the rest is whatever it chose to send along.
    if (chain.isEmpty() || chain.first().isNull())
        return ProfileTexts::CertificateMissing(server);
    const QString presented = TrustedCertificates::Fingerprint(chain.first());
    // The store compares the fingerprint and records it on first use in a single call. Remembered
    // and Matches accept, Changed refuses with both fingerprints, and Failed returns the store's
    // own message.
    const TrustedCertificates::Verdict verdict = m_store->TrustOnFirstUse(host, port, presented);
    switch (verdict.kind) {
    case TrustedCertificates::Verdict::Kind::Remembered:
    case TrustedCertificates::Verdict::Kind::Matches:
        return std::nullopt;
    case TrustedCertificates::Verdict::Kind::Changed:
        return ProfileTexts::CertificateChanged(server, verdict.remembered, presented);
    case TrustedCertificates::Verdict::Kind::Failed:
        break;
    }
    return verdict.message;
}
