#include "SelfSignedCertificate.h"

#include "net/TlsIdentity.h"

using namespace Qt::StringLiterals;

SelfSignedCertificate SelfSignedCertificate::make()
{
    // The demo server's throwaway identity is exactly what a test over TLS needs.
    auto identity = MakeSelfSignedIdentity(u"localhost"_s);
    if (const auto* error = std::get_if<QString>(&identity))
        qFatal("SelfSignedCertificate: %s", qPrintable(*error));
    auto& made = std::get<TlsIdentity>(identity);
    return SelfSignedCertificate(made.chain.first(), made.key);
}
