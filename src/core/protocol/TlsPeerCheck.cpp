/*
 * Runs the server certificate check of a libcurl HTTPS transfer inside the OpenSSL handshake.
 * Install turns libcurl's own peer and host checks off and registers setUpContext, which libcurl
 * calls with the SSL_CTX. setUpContext makes verifyChain the chain verifier and passes it this
 * object. Verify converts the server's certificates to Qt and validates them against the host with
 * QSslCertificate::verify. Only when that reports errors is the policy asked; a refusal is kept
 * for refusal() and fails the handshake.
 */
#include "protocol/TlsPeerCheck.h"

#include <QSslCertificate>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <exception>

namespace {

int verifyChain(X509_STORE_CTX* context, void* check)
{
    return static_cast<TlsPeerCheck*>(check)->Verify(context);
}

CURLcode setUpContext(CURL*, void* sslContext, void* check)
{
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // The chain is judged by verifyChain alone; a failure there ends the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // This replaces OpenSSL's whole chain verification with verifyChain; `check` is the
    // TlsPeerCheck that Install passed as CURLOPT_SSL_CTX_DATA.
    SSL_CTX_set_cert_verify_callback(context, verifyChain, check);
    return CURLE_OK;
}

QSslCertificate toQt(X509* certificate)
{
    // Called with a null output, i2d_X509 only reports the DER length. A failure gives a null
    // certificate, which Verify treats as no peer certificate when it is the leaf.
    const int length = i2d_X509(certificate, nullptr);
    if (length <= 0)
        return QSslCertificate();
    QByteArray der(length, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate, &out);
    return QSslCertificate(der, QSsl::Der);
}

} // namespace

TlsPeerCheck::TlsPeerCheck(std::shared_ptr<CertificatePolicy> policy, QString host, quint16 port)
    : m_policy(std::move(policy)), m_host(std::move(host)), m_port(port)
{
}

void TlsPeerCheck::Install(void* curlEasy)
{
    CURL* easy = curlEasy;
    // libcurl's own checks are off: validation and the policy's verdict happen in verifyChain.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, setUpContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
}

int TlsPeerCheck::Verify(void* storeContext)
{
    auto* context = static_cast<X509_STORE_CTX*>(storeContext);
    try {
        // The server's own certificate first, then whatever it sent along, in its order.
        X509* leaf = X509_STORE_CTX_get0_cert(context);
        QList<QSslCertificate> chain;
        if (leaf != nullptr)
            chain.append(toQt(leaf));
        if (STACK_OF(X509)* sent = X509_STORE_CTX_get0_untrusted(context)) {
            for (int i = 0; i < sk_X509_num(sent); ++i) {
                X509* certificate = sk_X509_value(sent, i);
                // The leaf can also appear on the untrusted stack; skipping it keeps it from being
                // listed twice.
                if (certificate != leaf)
                    chain.append(toQt(certificate));
            }
        }
        // An empty chain or an unconvertible leaf yields a single NoPeerCertificate error, which
        // then goes to the policy like any other error.
        const QList<QSslError> errors = chain.isEmpty() || chain.first().isNull()
                                            ? QList<QSslError>{QSslError(QSslError::NoPeerCertificate)}
                                            : QSslCertificate::verify(chain, m_host);
        if (errors.isEmpty())
            return 1;
        // Without a policy the refusal stays empty, so a chain that does not validate is accepted.
        m_refusal = m_policy ? m_policy->check(m_host, m_port, chain, errors) : std::nullopt;
    } catch (const std::exception& error) {
        m_refusal = QString::fromUtf8(error.what());
    }
    if (!m_refusal)
        return 1;
    X509_STORE_CTX_set_error(context, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
}
