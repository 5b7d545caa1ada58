#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <variant>

// The certificate chain and private key the REST listener serves HTTPS with.
struct TlsIdentity
{
    QList<QSslCertificate> chain; // the server's own certificate first
    QSslKey key;
};

// Reads a PEM certificate file (the server's certificate, then any intermediates) and a PEM private key file
// (RSA or EC, unencrypted), or says what is wrong with them.
[[nodiscard]] std::variant<TlsIdentity, QString> LoadTlsIdentity(const QString& certificateFile,
                                                                 const QString& keyFile);
// A throwaway identity: a fresh P-256 key and a certificate signed by it, valid from an hour ago for thirty
// days, for localhost, 127.0.0.1, ::1 and `host` when that is another name or address.
[[nodiscard]] std::variant<TlsIdentity, QString> MakeSelfSignedIdentity(const QString& host);
