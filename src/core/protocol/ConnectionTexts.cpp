/*
 * Produces the transports' failure messages in Czech, Slovak or English. The language is chosen
 * each time a message is built, from one process-wide index that SetLanguage stores. Each message
 * function passes its three texts to pick and fills the placeholders of the chosen one. Durations
 * and sizes go through duration and megabytes, which follow the same language. Some messages nest
 * others: NotConnectedWithin passes its own clause to CannotReach as the reason.
 */
#include "protocol/ConnectionTexts.h"

#include <atomic>

namespace ConnectionTexts {
namespace {

enum class Tongue { Czech, Slovak, English };

std::atomic<int>& languageIndex()
{
    // Starts at 2, so messages are in English until SetLanguage runs. Relaxed atomics suffice
    // because only this one int is shared, and no other data is ordered by it.
    static std::atomic<int> index{2};
    return index;
}

Tongue tongue()
{
    // Index 0, and any index other than 1 or 2, gives Czech; for example, 5 reads as Czech.
    switch (languageIndex().load(std::memory_order_relaxed)) {
    case 1:
        return Tongue::Slovak;
    case 2:
        return Tongue::English;
    default:
        return Tongue::Czech;
    }
}

// One message in the three languages; the text of the current one.
QString pick(const char16_t* czech, const char16_t* slovak, const char16_t* english)
{
    // Only the chosen UTF-16 literal is converted into a QString; Czech is what follows the
    // switch.
    switch (tongue()) {
    case Tongue::Slovak:
        return QString::fromUtf16(slovak);
    case Tongue::English:
        return QString::fromUtf16(english);
    case Tongue::Czech:
        break;
    }
    return QString::fromUtf16(czech);
}

// How long, as the messages say "within …": "0.3 seconds", "60 seconds", "10 minutes" (whole minutes read better
// from two minutes on). Czech and Slovak take the genitive after "do" and a decimal comma.
QString duration(std::chrono::milliseconds span)
{
    const auto ms = span.count();
    // Whole minutes are used only from two minutes on: 120000 ms is "2 minutes", while 60000 ms
    // stays "60 seconds" and 150000 ms reads "150 seconds".
    const bool minutes = ms >= 120000 && ms % 60000 == 0;
    const Tongue language = tongue();
    if (language == Tongue::English) {
        if (minutes)
            return QStringLiteral("%1 minutes").arg(ms / 60000);
        // The fraction keeps its digits: 300 ms gives "0.3 seconds".
        return QStringLiteral("%1 seconds").arg(double(ms) / 1000.0);
    }
    const bool czech = language == Tongue::Czech;
    // For 600000 ms, Czech gives "10 minut" and Slovak "10 minút".
    if (minutes)
        return (czech ? QStringLiteral("%1 minut") : QStringLiteral("%1 minút")).arg(ms / 60000);
    QString number = QString::number(double(ms) / 1000.0);
    // Decimal comma: 1500 ms gives "1,5".
    number.replace(u'.', u',');
    // "1 sekundy", "0,3 sekundy" (singular, also for a fraction), "2 sekund" / "2 sekúnd" (plural).
    const bool singular = ms == 1000 || ms % 1000 != 0;
    if (singular)
        return number + QStringLiteral(" sekundy");
    return number + (czech ? QStringLiteral(" sekund") : QStringLiteral(" sekúnd"));
}

qulonglong megabytes(std::size_t bytes)
{
    // Whole mebibytes, truncated: 1.5 MiB gives 1, and anything under 1 MiB gives 0.
    return qulonglong(bytes >> 20);
}

} // namespace

void SetLanguage(int index)
{
    // Stores any index without checking it; the next message built on any thread uses it.
    languageIndex().store(index, std::memory_order_relaxed);
}

int Language()
{
    // Returns the raw stored index, so an out-of-range index comes back as it was set, even though
    // the messages show Czech.
    return languageIndex().load(std::memory_order_relaxed);
}

QString InvalidAddress(const QString& address)
{
    return pick(u"Adresa serveru %1 není platná.", u"Adresa servera %1 nie je platná.",
                u"The server address %1 is not valid.")
        .arg(address);
}

// The reason is shown in parentheses after the server; NotConnectedWithin also uses this as its
// frame.
QString CannotReach(const QString& server, const QString& reason)
{
    return pick(u"Nelze se spojit se serverem %1 (%2).", u"Nepodarilo sa spojiť so serverom %1 (%2).",
                u"Cannot reach the server %1 (%2).")
        .arg(server, reason);
}

QString HttpClientFailed(const QString& server)
{
    return pick(u"Volání serveru %1 nešlo provést: selhal klient HTTP.",
                u"Volanie servera %1 sa nedalo uskutočniť: zlyhal klient HTTP.",
                u"The call to the server %1 could not be made: the HTTP client failed.")
        .arg(server);
}

QString NotConnectedWithin(const QString& server, std::chrono::milliseconds idle)
{
    // For 600000 ms this gives "Cannot reach the server host:443 (no connection within 10
    // minutes)."
    return CannotReach(server, pick(u"spojení nevzniklo do %1", u"spojenie nevzniklo do %1",
                                    u"no connection within %1")
                                   .arg(duration(idle)));
}

QString SecureConnectionFailed(const QString& server, const QString& reason)
{
    return pick(u"Zabezpečené spojení se serverem %1 selhalo (%2).",
                u"Zabezpečené spojenie so serverom %1 zlyhalo (%2).",
                u"The secure connection to the server %1 failed (%2).")
        .arg(server, reason);
}

QString ClosedWithoutAnswer(const QString& server)
{
    return pick(u"Server %1 ukončil spojení, aniž odpověděl.", u"Server %1 ukončil spojenie bez odpovede.",
                u"The server %1 closed the connection without answering.")
        .arg(server);
}

QString ClosedBeforeAnswerComplete(const QString& server)
{
    return pick(u"Server %1 ukončil spojení dřív, než byla jeho odpověď úplná.",
                u"Server %1 ukončil spojenie skôr, ako bola jeho odpoveď úplná.",
                u"The server %1 closed the connection before its answer was complete.")
        .arg(server);
}

QString BrokeWhileSending(const QString& server, const QString& reason)
{
    return pick(u"Spojení se serverem %1 se přerušilo při odesílání volání (%2).",
                u"Spojenie so serverom %1 sa prerušilo pri odosielaní volania (%2).",
                u"The connection to the server %1 broke while sending the call (%2).")
        .arg(server, reason);
}

QString BrokeWhileReading(const QString& server, const QString& reason)
{
    return pick(u"Spojení se serverem %1 se přerušilo při čtení odpovědi (%2).",
                u"Spojenie so serverom %1 sa prerušilo pri čítaní odpovede (%2).",
                u"The connection to the server %1 broke while reading the answer (%2).")
        .arg(server, reason);
}

QString NoAnswerWithin(std::chrono::milliseconds idle)
{
    // Unlike most messages, this one names no server.
    return pick(u"Server neodpověděl do %1.", u"Server neodpovedal do %1.", u"The server did not answer within %1.")
        .arg(duration(idle));
}

QString CallNotTakenWithin(const QString& server, std::chrono::milliseconds idle)
{
    // Also an idle time-out message, but it says the call was not taken, and it names the server.
    return pick(u"Server %1 nepřevzal volání do %2.", u"Server %1 neprevzal volanie do %2.",
                u"The server %1 did not take the call within %2.")
        .arg(server, duration(idle));
}

QString CallDeadlinePassed(const QString& server, std::chrono::milliseconds deadline)
{
    // The duration shown is the whole call's deadline, which CallClock passes, not the idle
    // time-out.
    return pick(u"Server %1 nedokončil odpověď do %2, což je nejdelší doba, jakou smí volání trvat; volání bylo "
                u"ukončeno.",
                u"Server %1 nedokončil odpoveď do %2, čo je najdlhší čas, aký smie volanie trvať; volanie bolo "
                u"ukončené.",
                u"The server %1 did not complete its answer within %2, the longest a call may take; the call was "
                u"given up.")
        .arg(server, duration(deadline));
}

QString Cancelled()
{
    // The only message here without placeholders.
    return pick(u"Volání bylo zrušeno.", u"Volanie bolo zrušené.", u"The call was cancelled.");
}

QString AnswerTooLarge(std::size_t announced, std::size_t limit)
{
    // Both sizes are in truncated mebibytes: an announced 256 MiB against a 64 MiB limit reads
    // "256 MB; at most 64 MB".
    return pick(u"Odpověď serveru je příliš velká (%1 MB; přijme se nejvýše %2 MB).",
                u"Odpoveď servera je príliš veľká (%1 MB; prijme sa najviac %2 MB).",
                u"The server's answer is too large (%1 MB; at most %2 MB are accepted).")
        .arg(megabytes(announced))
        .arg(megabytes(limit));
}

QString AnswerGrewTooLarge(std::size_t limit)
{
    return pick(u"Odpověď serveru je příliš velká (více než %1 MB).",
                u"Odpoveď servera je príliš veľká (viac ako %1 MB).",
                u"The server's answer is too large (more than %1 MB).")
        .arg(megabytes(limit));
}

QString AnswerTooLargeExpanded(std::size_t limit)
{
    return pick(u"Komprimovaná odpověď serveru je po rozbalení příliš velká (více než %1 MB).",
                u"Komprimovaná odpoveď servera je po rozbalení príliš veľká (viac ako %1 MB).",
                u"The server's compressed answer is too large once expanded (more than %1 MB).")
        .arg(megabytes(limit));
}

QString EmptyHttpAnswer(int status, const QString& reason)
{
    // Status and reason fill %1 and %2 in two steps, e.g. "HTTP status 204 No Content".
    return pick(u"Server poslal prázdnou odpověď (stav HTTP %1 %2).",
                u"Server poslal prázdnu odpoveď (stav HTTP %1 %2).",
                u"The server sent an empty answer (HTTP status %1 %2).")
        .arg(status)
        .arg(reason);
}

QString CompressedAnswerUnreadable(const QString& server, const QString& reason)
{
    return pick(u"Komprimovanou odpověď serveru %1 nelze rozbalit (%2).",
                u"Komprimovanú odpoveď servera %1 sa nedá rozbaliť (%2).",
                u"The compressed answer of the server %1 cannot be expanded (%2).")
        .arg(server, reason);
}

QString ReplyNotHttp(const QString& server, const QString& reason)
{
    return pick(u"Server %1 neodpověděl protokolem HTTP (%2).", u"Server %1 neodpovedal protokolom HTTP (%2).",
                u"The server %1 did not answer in HTTP (%2).")
        .arg(server, reason);
}

QString HttpStatus(int status, const QString& reason, const QString& server, const QString& detail)
{
    const QString line = pick(u"HTTP %1 %2 ze serveru %3", u"HTTP %1 %2 zo servera %3", u"HTTP %1 %2 from %3")
                             .arg(status)
                             .arg(reason, server);
    // Without detail, the headline just gets a full stop; with it, a colon and the detail follow,
    // e.g. "HTTP 500 Internal Server Error from host:80: detail".
    return detail.isEmpty() ? line + u'.' : QStringLiteral("%1: %2").arg(line, detail);
}

QString TooManyRedirects(int limit)
{
    // Czech attaches the count directly to "krát", giving "5krát", and Slovak writes "5-krát";
    // English uses a separate word.
    return pick(u"Server přesměroval volání více než %1krát.", u"Server presmeroval volanie viac ako %1-krát.",
                u"The server redirected the call more than %1 times.")
        .arg(limit);
}

QString RedirectToUnencrypted(const QString& target)
{
    return pick(u"Server přesměroval volání z HTTPS na nešifrovanou adresu (%1), což se odmítá.",
                u"Server presmeroval volanie z HTTPS na nešifrovanú adresu (%1), čo sa odmieta.",
                u"The server redirected the call from HTTPS to an unencrypted address (%1), which is refused.")
        .arg(target);
}

QString RedirectUnsupported(const QString& target)
{
    return pick(u"Server přesměroval volání na nepodporovanou adresu (%1).",
                u"Server presmeroval volanie na nepodporovanú adresu (%1).",
                u"The server redirected the call to an unsupported address (%1).")
        .arg(target);
}

QString PortSpeaksHttp(const QString& server)
{
    return pick(u"Server %1 odpověděl protokolem HTTP: tento port slouží HTTP, ne přenosu TCP. Zvolte pro tento "
                u"profil REST, nebo port TCP serveru.",
                u"Server %1 odpovedal protokolom HTTP: tento port slúži HTTP, nie prenosu TCP. Zvoľte pre tento "
                u"profil REST alebo port TCP servera.",
                u"The server %1 answered in HTTP: this port serves HTTP, not the TCP transport. Choose REST for this "
                u"profile, or the server's TCP port.")
        .arg(server);
}

QString TcpOnly(const QString& protocol, const QString& server)
{
    return pick(u"Protokol spojení %1 není podporován; se serverem %2 se lze spojit jen přes tcp/ip.",
                u"Protokol spojenia %1 nie je podporovaný; so serverom %2 sa dá spojiť len cez tcp/ip.",
                u"The connection protocol %1 is not supported; the server %2 is reached over tcp/ip only.")
        .arg(protocol, server);
}

} // namespace ConnectionTexts
