#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <optional>

// Decides whether a server whose certificate did not validate may be talked to. The transport asks it for
// every TLS handshake that reported errors; the call goes ahead only when it accepts.
class CertificatePolicy
{
public:
    virtual ~CertificatePolicy() = default;
    // nullopt accepts; a text refuses the connection and becomes the call's failure message.
    [[nodiscard]] virtual std::optional<QString> check(const QString& host, quint16 port,
                                                       const QList<QSslCertificate>& chain,
                                                       const QList<QSslError>& errors) = 0;
};

// Accepts every certificate, whatever its validity, so that self-signed, expired or mismatched servers work.
class AcceptAnyCertificatePolicy final : public CertificatePolicy
{
public:
    [[nodiscard]] std::optional<QString> check(const QString&, quint16, const QList<QSslCertificate>&,
                                               const QList<QSslError>&) override
    {
        return std::nullopt;
    }
};
