#pragma once

#include "storage/StorageStatus.h"

#include <QSslCertificate>
#include <QString>

#include <optional>

// The certificates remembered at the first contact with servers whose certificate no authority vouches for
// (self-signed, expired, issued for another name), by host and port, as SHA-256 fingerprints. The file
// "certificates.dat" in the data folder is readable by its owner only and replaced atomically. Every operation
// reads the file afresh under one process-wide lock, so transports on several threads and several objects on
// the same file agree.
class TrustedCertificates final
{
public:
    static constexpr int FileVersion = 1;

    // The file in a data folder.
    [[nodiscard]] static QString FileIn(const QString& dataFolder);
    // The SHA-256 digest of the certificate's DER bytes as upper-case hex pairs joined by colons.
    [[nodiscard]] static QString Fingerprint(const QSslCertificate& certificate);
    // "host:port", "[host]:port" for IPv6 addresses.
    [[nodiscard]] static QString ServerName(const QString& host, quint16 port);

    explicit TrustedCertificates(QString filePath);

    [[nodiscard]] const QString& filePath() const { return m_filePath; }

    // What the first-use rule decides about a certificate.
    struct Verdict
    {
        enum class Kind {
            Remembered, // first contact: the fingerprint is now remembered
            Matches,    // the remembered certificate again
            Changed,    // a different certificate than the remembered one: refuse
            Failed,     // the file could not be read or written: refuse (message says why)
        };
        Kind kind = Kind::Failed;
        QString remembered; // Changed: the remembered fingerprint
        QString message;    // Failed: what went wrong
    };
    // Compares with the remembered fingerprint and, at the first contact, remembers it; one step under the lock,
    // so two first contacts at once cannot both win.
    [[nodiscard]] Verdict TrustOnFirstUse(const QString& host, quint16 port, const QString& fingerprint);

    // The remembered fingerprint, nothing when none is remembered; a failure when the file cannot be read.
    struct Lookup
    {
        std::optional<QString> fingerprint;
        QString error;
    };
    [[nodiscard]] Lookup Remembered(const QString& host, quint16 port) const;
    // Drops the remembered certificate, so that the next contact remembers the one the server then presents.
    // Forgetting a server with none remembered succeeds.
    [[nodiscard]] StorageStatus Forget(const QString& host, quint16 port);

private:
    QString m_filePath;
};
