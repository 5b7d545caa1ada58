#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A key pair and a self-signed certificate for localhost and 127.0.0.1, made when a test runs, so no key is
// kept in the tree and none can expire there.
class SelfSignedCertificate final
{
public:
    // A fresh P-256 key and a certificate valid from an hour ago for thirty days.
    [[nodiscard]] static SelfSignedCertificate make();

    [[nodiscard]] const QSslCertificate& certificate() const { return m_certificate; }
    [[nodiscard]] const QSslKey& key() const { return m_key; }

private:
    SelfSignedCertificate(QSslCertificate certificate, QSslKey key)
        : m_certificate(std::move(certificate)), m_key(std::move(key))
    {
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
};
