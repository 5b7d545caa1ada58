/*
 * Builds the one help layer of the application settings screen: five entries, each anchored by
 * object name to a row of that screen, with a title and a text in Czech, Slovak and English, in
 * that order.
 */
#include "appsettings/AppSettingsHelp.h"

namespace AppSettingsHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

// Returns a new vector on each call, which the screen's HelpLayers passes on unchanged.
std::vector<THelpLayerDef> AppSettings()
{
    // The anchors lbiAppSettings2, 4, 5, 6 and 3 follow the order in which the screen's
    // constructor adds its rows, and the leading numbers run 0 to 4 in that same order. The second
    // value of each entry's last number pair grows by 0.09 per entry, from 0.1 to 0.46, while the
    // other pair stays the same throughout. Only the last entry, the interface language, has its
    // boolean set.
    return {
        {u"layAppSettingsHelp", {},
         {
            {0, false, P::TopLeft, u"lbiAppSettings2", {0.45, 0.85}, {0.45, 0.1},
             {u"Počet sloupců", u"Počet stĺpcov", u"Number of columns"},
             {u"Kolik sloupců dlaždic mají seznamy profilů, databází, agend a dataskopů.",
              u"Koľko stĺpcov dlaždíc majú zoznamy profilov, databáz, agend a dataskopov.",
              u"How many columns of tiles the profile, database, agenda and datascope lists have."}},
            {1, false, P::TopLeft, u"lbiAppSettings4", {0.45, 0.85}, {0.45, 0.19},
             {u"Barvy dlaždic", u"Farby dlaždíc", u"Tile colours"},
             {u"Barevné schéma dlaždic.", u"Farebná schéma dlaždíc.", u"The colour scheme of the tiles."}},
            {2, false, P::TopLeft, u"lbiAppSettings5", {0.45, 0.85}, {0.45, 0.28},
             {u"Maximální počet záznamů", u"Maximálny počet záznamov", u"Maximum number of records"},
             {u"Kolik záznamů přehledu server nejvýše pošle. Když jich je víc, zeptáme se na předvýběr.",
              u"Koľko záznamov prehľadu server najviac pošle. Keď ich je viac, opýtame sa na predvýber.",
              u"The most records the server sends for one browse. When there are more, you are asked for a "
              u"pre-select."}},
            {3, false, P::TopLeft, u"lbiAppSettings6", {0.45, 0.85}, {0.45, 0.37},
             {u"Šírky sloupců", u"Šírky stĺpcov", u"Column widths"},
             {u"Zda se šířka sloupců přehledu řídí také délkou jejich popisků.",
              u"Či sa šírka stĺpcov prehľadu riadi aj dĺžkou ich popisov.",
              u"Whether the width of a browse column also makes room for its caption."}},
            {4, true, P::TopLeft, u"lbiAppSettings3", {0.45, 0.85}, {0.45, 0.46},
             {u"Jazyk rozhraní", u"Jazyk rozhrania", u"Interface language"},
             {u"Před vstupem do databáze je možné určit jazyk rozhraní. Je třeba mít na paměti, že data "
              u"odesílaná serverem zůstávají v jazyce, ve kterém jsou pořízena. Pokud je jazyk rozhraní "
              u"odlišný, mohou se v rozhraní vyskytnout dva jazyky souběžně.",
              u"Pred vstupom do databázy je možné určiť jazyk rozhrania. Treba mať na pamäti, že údaje "
              u"odosielané serverom zostávajú v jazyku, v ktorom boli zadané. Ak je jazyk rozhrania "
              u"odlišný, môžu sa v rozhraní vyskytnúť dva jazyky súčasne.",
              u"You can choose the interface language before you open a database. Keep in mind that the "
              u"data sent by the server stay in the language in which they were entered. If the interface "
              u"language differs, two languages may appear side by side."}},
         }},
    };
}

} // namespace AppSettingsHelp
