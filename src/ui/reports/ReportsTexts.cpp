/*
 * Supplies the labels of the graph, settings and about screens in three languages, each one chosen
 * through pick.
 */
#include "reports/ReportsTexts.h"

using namespace Qt::StringLiterals;

namespace {
// Language 1 gives Slovak and 2 gives English; any other value, including 0 or an out-of-range
// number, gives Czech.
QString pick(int language, const QString& cs, const QString& sk, const QString& en)
{
    return language == 1 ? sk : language == 2 ? en : cs;
}
} // namespace

namespace ReportsTexts {

QString GraphReload(int language)
{
    return pick(language, u"Nechat graf nakreslit znovu"_s, u"Nechať graf nakresliť znova"_s, u"Draw the graph again"_s);
}

// The text names what a tap would do: while the graph is fitted it offers full size, otherwise it
// offers fitting.
QString GraphZoom(int language, bool fitted)
{
    return fitted ? pick(language, u"Zobrazit graf ve skutečné velikosti"_s, u"Zobraziť graf v skutočnej veľkosti"_s,
                         u"Show the graph at full size"_s)
                  : pick(language, u"Přizpůsobit graf obrazovce"_s, u"Prispôsobiť graf obrazovke"_s,
                         u"Fit the graph to the screen"_s);
}

QString GraphShare(int language)
{
    return pick(language, u"Sdílet graf jako obrázek PNG"_s, u"Zdieľať graf ako obrázok PNG"_s,
                u"Share the graph as a PNG picture"_s);
}

QString GraphPicture(int language, const QString& name)
{
    // An empty name falls back to the generic word for graph; a given name is used unchanged in
    // every language.
    return name.isEmpty() ? pick(language, u"Graf"_s, u"Graf"_s, u"Graph"_s) : name;
}

QString SettingsList(int language)
{
    return pick(language, u"Systémové proměnné"_s, u"Systémové premenné"_s, u"System variables"_s);
}

QString SettingsRow(int language, const QString& caption, const QString& value)
{
    // An empty value uses each language's own wording, e.g. English "Period: no value"; a value of
    // "2" gives "Period: 2" in every language.
    if (value.isEmpty())
        return pick(language, u"%1: bez hodnoty"_s, u"%1: bez hodnoty"_s, u"%1: no value"_s).arg(caption);
    return u"%1: %2"_s.arg(caption, value);
}

QString AboutPicture(int language)
{
    return pick(language, u"Informace o serveru"_s, u"Informácie o serveri"_s, u"About the server"_s);
}

QString AboutRequest(int language)
{
    return pick(language, u"Odeslat požadavek podpoře"_s, u"Odoslať požiadavku podpore"_s,
                u"Send a request to support"_s);
}

} // namespace ReportsTexts
