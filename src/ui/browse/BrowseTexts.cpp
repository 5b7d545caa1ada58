#include "browse/BrowseTexts.h"

using namespace Qt::StringLiterals;

namespace {
// Index 1 gives Slovak and 2 gives English. Any other value, such as 0, 5 or -1, falls back to
// Czech.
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

// %1 is filled after the language is picked. For example, English with count 3 gives "Actions,
// records selected: 3".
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

} // namespace BrowseTexts
