/*
 * Holds the profile and certificate messages as one table of rows, each a key followed by Czech,
 * Slovak and English text. Each message is built by filling the %-placeholders of its row.
 * ForLanguage picks a column by a language letter the caller gives, while every other function
 * goes through text() and LanguageTextTable::Text. File paths pass through shownName before
 * insertion, and entry indexes are shown counted from 1.
 */
#include "storage/ProfileTexts.h"

#include "storage/LanguageTextTable.h"

#include <QDir>

#include <array>

namespace ProfileTexts {
namespace {

using Row = LanguageTextRow;

// Each row is the key, then Czech, Slovak and English. The placeholders must match in all three
// columns, since each builder fills the same arguments whichever column is chosen. The port row
// uses PortOutOfRangeKey itself, so the key returned by ProfileFormErrorKey finds it.
constexpr std::array Rows{
    Row{u"xLensProfilesKeptAside", u"%1 Obsah souboru byl uschován jako %2.",
        u"%1 Obsah súboru bol odložený ako %2.", u"%1 Its content was kept as %2."},
    Row{u"xLensProfilesNotReplaced",
        u"%1 Soubor nelze uschovat, proto se nepřepíše a změny profilů se neuloží.",
        u"%1 Súbor sa nedá odložiť, preto sa neprepíše a zmeny profilov sa neuložia.",
        u"%1 The file cannot be kept aside, so it is not replaced and changes to the profiles are not saved."},
    Row{u"xLensProfilesPartlyRead", u"Část souboru %1 nelze přečíst (%2). Kopie souboru byla uschována jako %3.",
        u"Časť súboru %1 sa nedá prečítať (%2). Kópia súboru bola odložená ako %3.",
        u"Part of the file %1 cannot be read (%2). A copy of the file was kept as %3."},
    Row{u"xLensProfilesPartlyReadNotKept",
        u"Část souboru %1 nelze přečíst (%2). Soubor nelze uschovat, proto se nepřepíše a změny profilů se "
        u"neuloží.",
        u"Časť súboru %1 sa nedá prečítať (%2). Súbor sa nedá odložiť, preto sa neprepíše a zmeny profilov sa "
        u"neuložia.",
        u"Part of the file %1 cannot be read (%2). The file cannot be kept aside, so it is not replaced and changes "
        u"to the profiles are not saved."},
    Row{u"xLensProfilesSaveBlocked",
        u"Profily nelze uložit: soubor %1 nešel přečíst ani uschovat, a tak se nepřepíše.",
        u"Profily sa nedajú uložiť: súbor %1 sa nedal prečítať ani odložiť, a tak sa neprepíše.",
        u"The profiles cannot be saved: the file %1 could neither be read nor kept aside, so it is not replaced."},
    Row{PortOutOfRangeKey, u"Port musí být číslo od 1 do 65535.", u"Port musí byť číslo od 1 do 65535.",
        u"The port must be a number from 1 to 65535."},
    Row{u"xLensProfilesNoList", u"chybí seznam profilů", u"chýba zoznam profilov", u"there is no list of profiles"},
    Row{u"xLensProfilesEntryNotProfile", u"položka %1 seznamu není profil", u"položka %1 zoznamu nie je profil",
        u"entry %1 of the list is not a profile"},
    Row{u"xLensProfilesDuplicateId", u"profil s ID %1 je v souboru vícekrát",
        u"profil s ID %1 je v súbore viackrát", u"the profile ID %1 occurs more than once"},
    Row{u"xLensProfilesWrongType", u"hodnota %1 v položce %2 má nesprávný typ",
        u"hodnota %1 v položke %2 má nesprávny typ", u"the value of %1 in entry %2 has a wrong type"},
    Row{u"xLensProfilesCredentials", u"přihlašovací údaje v položce %1 nelze odkrýt",
        u"prihlasovacie údaje v položke %1 sa nedajú odkryť", u"the credentials in entry %1 cannot be unscrambled"},
    Row{u"xLensProfilesNewerVersion", u"soubor má verzi %1, novější než tento program",
        u"súbor má verziu %1, novšiu ako tento program", u"the file has version %1, newer than this program"},
    Row{u"xLensCertificateChanged",
        u"Server %1 nyní předkládá jiný certifikát, než jaký si aplikace zapamatovala při prvním spojení, a žádná "
        u"certifikační autorita jej nepotvrzuje. Spojení může někdo odposlouchávat a číst vaše heslo, proto bylo "
        u"přerušeno.\nZapamatovaný otisk SHA-256: %2\nNový otisk SHA-256: %3\nPokud správce serveru potvrdí, že "
        u"certifikát vyměnil, zapomeňte zapamatovaný certifikát na stránce Server v profilu a připojte se znovu.",
        u"Server %1 teraz predkladá iný certifikát, než aký si aplikácia zapamätala pri prvom spojení, a žiadna "
        u"certifikačná autorita ho nepotvrdzuje. Spojenie môže niekto odpočúvať a čítať vaše heslo, preto bolo "
        u"prerušené.\nZapamätaný odtlačok SHA-256: %2\nNový odtlačok SHA-256: %3\nAk správca servera potvrdí, že "
        u"certifikát vymenil, zabudnite zapamätaný certifikát na stránke Server v profile a pripojte sa znova.",
        u"The server %1 now presents a different certificate from the one remembered at the first connection, and "
        u"no certificate authority vouches for it. Someone may be intercepting the connection to read your "
        u"password, so it was broken off.\nRemembered SHA-256 fingerprint: %2\nNew SHA-256 fingerprint: %3\nIf "
        u"the server's administrator confirms that the certificate was replaced, forget the remembered certificate "
        u"on the Server page of the profile and connect again."},
    Row{u"xLensCertificateMissing", u"Server %1 nepředložil žádný certifikát.",
        u"Server %1 nepredložil žiadny certifikát.", u"The server %1 presented no certificate."},
    Row{u"xLensCertificateStoreRestarted",
        u"%1 Obsah byl uschován jako %2 a zapamatované certifikáty začínají znovu. Připojte se znovu a certifikát "
        u"serveru %3 se zapamatuje.",
        u"%1 Obsah bol odložený ako %2 a zapamätané certifikáty začínajú znova. Pripojte sa znova a certifikát "
        u"servera %3 sa zapamätá.",
        u"%1 Its content was kept as %2 and the remembered certificates start afresh. Connect again to remember "
        u"the certificate of the server %3."},
};

// Every builder below goes through this one lookup, so they all share whatever column
// LanguageTextTable::Text picks; a key absent from Rows gives what that lookup gives for it.
QString text(QStringView key) { return LanguageTextTable::Text(Rows, key); }

// Shows a path with the platform's separators, so on Windows "C:/data/profiles.dat" appears as
// "C:\data\profiles.dat"; elsewhere it stays as given.
QString shownName(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

} // namespace

// The language comes from the caller's letter rather than from text(), as ProfileFormError does
// with the dictionary's letter when the dictionary's table lacks the key.
QString ForLanguage(const QString& key, const QString& letter)
{
    return LanguageTextTable::ForLanguage(Rows, key, letter);
}

// Multi-argument arg fills %1 and %2 in one pass, so a "%" sequence inside the file message or the
// kept path is not replaced again.
QString KeptAside(const QString& fileMessage, const QString& kept)
{
    return text(u"xLensProfilesKeptAside").arg(fileMessage, shownName(kept));
}

// fileMessage is inserted whole, ahead of the sentence saying the file is neither kept aside nor
// replaced.
QString NotReplaced(const QString& fileMessage)
{
    return text(u"xLensProfilesNotReplaced").arg(fileMessage);
}

// %1 is the damaged file, %2 the reason from one of the Reason functions, %3 the copy; both paths
// are shown with native separators, the reason as given.
QString PartlyRead(const QString& file, const QString& reason, const QString& kept)
{
    return text(u"xLensProfilesPartlyRead").arg(shownName(file), reason, shownName(kept));
}

// Same as PartlyRead but for when no copy exists, so only the file and the reason are filled.
QString PartlyReadNotKept(const QString& file, const QString& reason)
{
    return text(u"xLensProfilesPartlyReadNotKept").arg(shownName(file), reason);
}

// The file name is the only argument, shown with native separators.
QString SaveBlocked(const QString& file)
{
    return text(u"xLensProfilesSaveBlocked").arg(shownName(file));
}

QString ReasonNoProfileList() { return text(u"xLensProfilesNoList"); }
// index is zero-based as in the reader's loop; index 0 is shown as entry 1.
QString ReasonEntryNotProfile(int index) { return text(u"xLensProfilesEntryNotProfile").arg(index + 1); }
QString ReasonDuplicateId(qint64 id) { return text(u"xLensProfilesDuplicateId").arg(id); }
QString ReasonWrongType(const QString& member, int index)
{
    // Chained arg calls fill %1 with the member name first, then the lowest remaining placeholder
    // with index + 1, so entry index 2 with member "Port" reads as entry 3.
    return text(u"xLensProfilesWrongType").arg(member).arg(index + 1);
}
QString ReasonCredentials(int index) { return text(u"xLensProfilesCredentials").arg(index + 1); }
// version is the number read from the file's Version member, one greater than CurrentVersion or
// more.
QString ReasonNewerVersion(qint64 version) { return text(u"xLensProfilesNewerVersion").arg(version); }

QString CertificateChanged(const QString& server, const QString& remembered, const QString& presented)
{
    // server fills %1, remembered %2 and presented %3, matching the two fingerprint lines of each
    // column.
    return text(u"xLensCertificateChanged").arg(server, remembered, presented);
}

QString CertificateMissing(const QString& server)
{
    return text(u"xLensCertificateMissing").arg(server);
}

QString CertificateStoreRestarted(const QString& fileMessage, const QString& kept, const QString& server)
{
    // fileMessage and server are inserted as given; only kept is converted to native separators.
    return text(u"xLensCertificateStoreRestarted").arg(fileMessage, shownName(kept), server);
}

} // namespace ProfileTexts
