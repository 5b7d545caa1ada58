#include "signin/ProfileScreenTexts.h"

using namespace Qt::StringLiterals;

namespace {
QString pick(int language, const QString& cs, const QString& sk, const QString& en)
{
    return language == 1 ? sk : language == 2 ? en : cs;
}
} // namespace

namespace ProfileScreenTexts {

QString ForgetCertificate(int language)
{
    return pick(language, u"Zapomenout certifikát serveru"_s, u"Zabudnúť certifikát servera"_s,
                u"Forget the server's certificate"_s);
}

QString ForgetCertificateQuestion(int language, const QString& server)
{
    return pick(language,
                u"Zapomenout zapamatovaný certifikát serveru %1? Při příštím připojení se zapamatuje ten, který "
                u"server právě předloží."_s,
                u"Zabudnúť zapamätaný certifikát servera %1? Pri ďalšom pripojení sa zapamätá ten, ktorý server "
                u"práve predloží."_s,
                u"Forget the remembered certificate of server %1? The next connection remembers the one the "
                u"server then presents."_s)
        .arg(server);
}

QString CertificateForgotten(int language, const QString& server)
{
    return pick(language, u"Certifikát serveru %1 byl zapomenut."_s, u"Certifikát servera %1 bol zabudnutý."_s,
                u"The certificate of server %1 was forgotten."_s)
        .arg(server);
}

QString NoServerToForget(int language)
{
    return pick(language, u"Vyplňte adresu a port serveru."_s, u"Vyplňte adresu a port servera."_s,
                u"Fill in the server address and port."_s);
}

} // namespace ProfileScreenTexts
