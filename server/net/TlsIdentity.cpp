/*
 * Supplies the TLS certificate chain and private key, either loaded from PEM files or made on the
 * spot as a self-signed P-256 certificate through OpenSSL. OpenSSL objects are owned by unique_ptr
 * aliases that free them with the matching call, so every early exit releases them. Each step's
 * failure throws OpenSslFailure with the step's name, caught once and turned into a message. The
 * new certificate and key are written as PEM into memory BIOs and read back through Qt.
 */
#include "net/TlsIdentity.h"

#include <QFile>
#include <QHostAddress>

#include <algorithm>
#include <memory>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

template <auto Free> struct Deleter
{
    // The free function is a template argument, so each pointer alias stays stateless and calls
    // the right OpenSSL release.
    template <typename T> void operator()(T* object) const { Free(object); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, Deleter<X509_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;
using BigNumberPtr = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

// Thrown by the steps of making a certificate; the step's name becomes the message.
struct OpenSslFailure
{
    const char* step;
};

void require(bool ok, const char* step)
{
    if (!ok)
        throw OpenSslFailure{step};
}

void addExtension(X509* certificate, int nid, const QByteArray& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is named as both subject and issuer, matching a self-signed certificate.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // The value is parsed like a line of an OpenSSL config, e.g. "critical,CA:FALSE"; a null
    // result or a failed add throws, and -1 appends the extension at the end.
    const ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData()));
    require(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "adding an extension");
}

QByteArray pemOf(BIO* bio)
{
    char* data = nullptr;
    // The BIO's data is not NUL-terminated; the returned size bounds the bytes taken.
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(size));
}

QByteArray subjectAltNames(const QString& host)
{
    // The loopback names are always present; a host is only ever added to them.
    QByteArray names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    const QString trimmed = host.trimmed();
    const QHostAddress address(trimmed);
    if (trimmed.isEmpty() || trimmed == u"localhost" || address == QHostAddress::LocalHost ||
        address == QHostAddress::LocalHostIPv6 || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
        return names;
    if (!address.isNull())
        names += ",IP:" + address.toString().toLatin1();
    else if (std::all_of(trimmed.cbegin(), trimmed.cend(),
                         [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'.'; }))
        names += ",DNS:" + trimmed.toLatin1();
    return names;
}

std::variant<QByteArray, QString> readFile(const QString& path, const QString& what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read the %1 file %2 (%3).").arg(what, path, file.errorString());
    // Certificates and keys are a few kilobytes; a file far larger is no PEM file of either.
    if (file.size() > (qint64(1) << 20))
        return QStringLiteral("The %1 file %2 is too large to be a PEM file.").arg(what, path);
    return file.readAll();
}

} // namespace

std::variant<TlsIdentity, QString> LoadTlsIdentity(const QString& certificateFile, const QString& keyFile)
{
    auto certificatePem = readFile(certificateFile, QStringLiteral("certificate"));
    if (auto* error = std::get_if<QString>(&certificatePem))
        return *error;
    auto keyPem = readFile(keyFile, QStringLiteral("key"));
    if (auto* error = std::get_if<QString>(&keyPem))
        return *error;
    TlsIdentity identity;
    identity.chain = QSslCertificate::fromData(std::get<QByteArray>(certificatePem), QSsl::Pem);
    // fromData returns an empty list when the file holds no PEM certificate.
    if (identity.chain.isEmpty() || identity.chain.front().isNull())
        return QStringLiteral("The certificate file %1 holds no PEM certificate.").arg(certificateFile);
    // QSslKey needs the algorithm up front, so each is tried in turn and the first that parses is
    // kept; no passphrase is given, so an encrypted key fails with every one.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        identity.key = QSslKey(std::get<QByteArray>(keyPem), algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!identity.key.isNull())
            break;
    }
    if (identity.key.isNull())
        return QStringLiteral("The key file %1 holds no unencrypted PEM private key (RSA or EC).").arg(keyFile);
    return identity;
}

std::variant<TlsIdentity, QString> MakeSelfSignedIdentity(const QString& host)
{
    try {
        const KeyPtr key(EVP_EC_gen("P-256"));
        require(key != nullptr, "generating the key");
        const CertificatePtr certificate(X509_new());
        require(certificate != nullptr, "creating the certificate");
        X509* x509 = certificate.get();
        // Version 2 is X.509 v3, which extensions require.
        require(X509_set_version(x509, 2) == 1, "setting the version");
        unsigned char serial[8];
        require(RAND_bytes(serial, sizeof serial) == 1, "drawing the serial number");
        // The eight bytes are read as a big-endian number; clearing the top bit of the first keeps
        // the ASN.1 serial positive, e.g. 0xFF becomes 0x7F.
        serial[0] &= 0x7F; // a positive number
        const BigNumberPtr serialNumber(BN_bin2bn(serial, sizeof serial, nullptr));
        require(serialNumber && BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(x509)),
                "setting the serial number");
        // Valid from an hour back, so a client whose clock runs a little behind still accepts it,
        // until 30 days ahead: 30 × 24 × 3600 = 2,592,000 seconds.
        require(X509_gmtime_adj(X509_getm_notBefore(x509), -3600) != nullptr, "setting the start of validity");
        require(X509_gmtime_adj(X509_getm_notAfter(x509), 30L * 24 * 3600) != nullptr,
                "setting the end of validity");
        require(X509_set_pubkey(x509, key.get()) == 1, "setting the public key");
        X509_NAME* name = X509_get_subject_name(x509);
        const auto addName = [name](const char* field, const char* value) {
            require(X509_NAME_add_entry_by_txt(name, field, MBSTRING_ASC,
                                               reinterpret_cast<const unsigned char*>(value), -1, -1, 0) == 1,
                    "naming the subject");
        };
        addName("O", "korvex-demo-server");
        addName("CN", "localhost");
        // Issuer equals subject because the certificate is signed with its own key below.
        require(X509_set_issuer_name(x509, name) == 1, "naming the issuer");
        addExtension(x509, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x509, NID_key_usage, "critical,digitalSignature");
        addExtension(x509, NID_ext_key_usage, "serverAuth");
        addExtension(x509, NID_subject_alt_name, subjectAltNames(host));
        require(X509_sign(x509, key.get(), EVP_sha256()) > 0, "signing");

        const BioPtr certificateBio(BIO_new(BIO_s_mem()));
        require(certificateBio && PEM_write_bio_X509(certificateBio.get(), x509) == 1, "writing the certificate");
        const BioPtr keyBio(BIO_new(BIO_s_mem()));
        require(keyBio && PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                                   nullptr) == 1,
                "writing the key");
        TlsIdentity identity;
        identity.chain.append(QSslCertificate(pemOf(certificateBio.get()), QSsl::Pem));
        // Read back as EC, since the key was generated on the P-256 curve.
        identity.key = QSslKey(pemOf(keyBio.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        // The round trip confirms Qt accepts both PEM texts before the identity is returned.
        require(!identity.chain.front().isNull() && !identity.key.isNull(), "reading the PEM back");
        return identity;
    } catch (const OpenSslFailure& failure) {
        return QStringLiteral("Cannot make a self-signed certificate: %1 failed.").arg(QLatin1StringView(failure.step));
    }
}
