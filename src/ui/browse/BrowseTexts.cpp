#include "browse/BrowseTexts.h"

using namespace Qt::StringLiterals;

namespace {
QString pick(int language, const QString& cs, const QString& sk, const QString& en)
{
    return language == 1 ? sk : language == 2 ? en : cs;
}
} // namespace

namespace BrowseTexts {

QString Reload(int language)
{
    return pick(language, u"Znovu načíst přehled"_s, u"Znova načítať prehľad"_s, u"Reload the browse"_s);
}

QString Sort(int language)
{
    return pick(language, u"Třídění přehledu"_s, u"Triedenie prehľadu"_s, u"Sort the browse"_s);
}

QString MultiSelect(int language)
{
    return pick(language, u"Výběr více záznamů"_s, u"Výber viacerých záznamov"_s, u"Select several records"_s);
}

QString Actions(int language)
{
    return pick(language, u"Akce"_s, u"Akcie"_s, u"Actions"_s);
}

QString ActionsTicked(int language, int count)
{
    return pick(language, u"Akce, vybrané záznamy: %1"_s, u"Akcie, vybrané záznamy: %1"_s,
                u"Actions, records selected: %1"_s)
        .arg(count);
}

QString Share(int language)
{
    return pick(language, u"Sdílet přehled"_s, u"Zdieľať prehľad"_s, u"Share the browse"_s);
}

QString Search(int language)
{
    return pick(language, u"Hledat v přehledu"_s, u"Hľadať v prehľade"_s, u"Search the browse"_s);
}

QString BrowseList(int language)
{
    return pick(language, u"Záznamy přehledu"_s, u"Záznamy prehľadu"_s, u"Records of the browse"_s);
}

QString TransportList(int language)
{
    return pick(language, u"Vyberte hodnotu ze seznamu"_s, u"Vyberte hodnotu zo zoznamu"_s,
                u"Pick a value from the list"_s);
}

QString DetailList(int language)
{
    return pick(language, u"Podrobnosti záznamu"_s, u"Podrobnosti záznamu"_s, u"Record detail"_s);
}

QString OpenLink(int language)
{
    return pick(language, u"Otevřít odkaz"_s, u"Otvoriť odkaz"_s, u"Open link"_s);
}

QString WriteEmail(int language)
{
    return pick(language, u"Napsat e-mail"_s, u"Napísať e-mail"_s, u"Write e-mail"_s);
}

QString Call(int language)
{
    return pick(language, u"Zavolat"_s, u"Zavolať"_s, u"Call"_s);
}

QString LookUpCompany(int language)
{
    return pick(language, u"Vyhledat v obchodním rejstříku"_s, u"Vyhľadať v obchodnom registri"_s,
                u"Look up in the business register"_s);
}

QString AddToCalendar(int language)
{
    return pick(language, u"Přidat do kalendáře"_s, u"Pridať do kalendára"_s, u"Add to calendar"_s);
}

QString ShareDocument(int language)
{
    return pick(language, u"Sdílet dokument"_s, u"Zdieľať dokument"_s, u"Share document"_s);
}

QString SharePicture(int language)
{
    return pick(language, u"Sdílet obrázek"_s, u"Zdieľať obrázok"_s, u"Share picture"_s);
}

QString Entry(int, const QString& caption, const QString& value)
{
    return value.isEmpty() ? caption : u"%1: %2"_s.arg(caption, value);
}

QString SortList(int language)
{
    return pick(language, u"Sloupce pro třídění"_s, u"Stĺpce na triedenie"_s, u"Columns to sort by"_s);
}

QString SortClear(int language)
{
    return pick(language, u"Smazat nastavení třídění"_s, u"Zmazať nastavenie triedenia"_s,
                u"Clear the sort settings"_s);
}

QString SortDone(int language)
{
    return pick(language, u"Setřídit"_s, u"Zotriediť"_s, u"Sort"_s);
}

QString SortDirection(int language, const QString& caption, bool descending)
{
    if (descending)
        return pick(language, u"%1: sestupně"_s, u"%1: zostupne"_s, u"%1: descending"_s).arg(caption);
    return pick(language, u"%1: vzestupně"_s, u"%1: vzostupne"_s, u"%1: ascending"_s).arg(caption);
}

QString SelectList(int language)
{
    return pick(language, u"Výběr hodnoty"_s, u"Výber hodnoty"_s, u"Choice of a value"_s);
}

} // namespace BrowseTexts
