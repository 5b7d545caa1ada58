/*
 * Supplies profile-screen strings in Czech, Slovak or English, each function handing its three
 * literals to one shared selector and, where a server is named, filling the %1 placeholder
 * afterwards. The functions keep no state and need no call order; the language index travels with
 * every call.
 */
#include "signin/ProfileScreenTexts.h"

using namespace Qt::StringLiterals;

namespace {
// Index 1 gives Slovak and 2 English; every other value, including 0, 3, negative or out-of-range
// ones, falls back to Czech, so language 5 returns cs.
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
    // The language is picked first and arg fills %1 afterwards, so one substitution serves all
    // three texts; with server "srv:8443" the English question reads "Forget the remembered
    // certificate of server srv:8443? ...".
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
    // As with the question, %1 is replaced by server after the language is chosen.
    return pick(language, u"Certifikát serveru %1 byl zapomenut."_s, u"Certifikát servera %1 bol zabudnutý."_s,
                u"The certificate of server %1 was forgotten."_s)
        .arg(server);
}

QString NoServerToForget(int language)
{
    return pick(language, u"Vyplňte adresu a port serveru."_s, u"Vyplňte adresu a port servera."_s,
                u"Fill in the server address and port."_s);
}

QString ButtonName(int language, ProfileButton button)
{
    // Each ProfileButton value returns from its own case.
    switch (button) {
    case ProfileButton::New:
        return pick(language, u"Nový profil"_s, u"Nový profil"_s, u"New profile"_s);
    case ProfileButton::Edit:
        return pick(language, u"Upravit profil"_s, u"Upraviť profil"_s, u"Edit profile"_s);
    case ProfileButton::Delete:
        return pick(language, u"Smazat profil"_s, u"Zmazať profil"_s, u"Delete profile"_s);
    case ProfileButton::Up:
        return pick(language, u"Posunout profil nahoru"_s, u"Posunúť profil nahor"_s, u"Move profile up"_s);
    case ProfileButton::Down:
        return pick(language, u"Posunout profil dolů"_s, u"Posunúť profil nadol"_s, u"Move profile down"_s);
    }
    // Reached only for a value outside the five enumerators, such as one cast from an integer; it
    // yields an empty name.
    return {};
}

QString ButtonDescription(int language, ProfileButton button)
{
    switch (button) {
    case ProfileButton::New:
        return pick(language, u"Otevře prázdný profil k vyplnění."_s, u"Otvorí prázdny profil na vyplnenie."_s,
                    u"Opens an empty profile to fill in."_s);
    case ProfileButton::Edit:
        return pick(language, u"Otevře vybraný profil k úpravě."_s, u"Otvorí vybraný profil na úpravu."_s,
                    u"Opens the chosen profile for editing."_s);
    case ProfileButton::Delete:
        return pick(language, u"Po potvrzení smaže vybraný profil."_s, u"Po potvrdení zmaže vybraný profil."_s,
                    u"Deletes the chosen profile once you confirm it."_s);
    case ProfileButton::Up:
        return pick(language, u"Posune vybraný profil o jedno místo nahoru."_s,
                    u"Posunie vybraný profil o jedno miesto nahor."_s, u"Moves the chosen profile one place up."_s);
    case ProfileButton::Down:
        return pick(language, u"Posune vybraný profil o jedno místo dolů."_s,
                    u"Posunie vybraný profil o jedno miesto nadol."_s,
                    u"Moves the chosen profile one place down."_s);
    }
    // Same fallback as ButtonName: an unknown button value gets an empty description.
    return {};
}

QString ShowPasswordName(int language, bool shown)
{
    // shown is the current state, so the name tells what a press will do: true gives "Hide
    // password", false "Show password".
    return shown ? pick(language, u"Skrýt heslo"_s, u"Skryť heslo"_s, u"Hide password"_s)
                 : pick(language, u"Zobrazit heslo"_s, u"Zobraziť heslo"_s, u"Show password"_s);
}

QString ShowPasswordDescription(int language)
{
    return pick(language, u"Přepíná, zda je zadané heslo čitelné."_s, u"Prepína, či je zadané heslo čitateľné."_s,
                u"Switches whether the password you typed can be read."_s);
}

} // namespace ProfileScreenTexts
