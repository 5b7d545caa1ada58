/*
 * Defines the help overlays of the browse screens, one function per screen, each returning a
 * single layer named after that screen's help layout. A layer is a numbered list of steps. Each
 * step carries: its index, a flag, a corner position, the name of the control it points at, two
 * points given as fractions between 0 and 1, a title and a text. Titles and texts come in Czech,
 * Slovak and English, in that order. Many titles and texts are shared from HelpWords so that the
 * browse and the linked browse explain the same controls in the same words. Every call builds a
 * fresh vector.
 */
#include "browse/BrowseHelp.h"

#include "help/HelpWords.h"

namespace BrowseHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

std::vector<THelpLayerDef> Browse()
{
    return {
        {u"layBrowseHelp", {},
         {
            {0, false, P::TopLeft, u"ListViewBrowse", {0.2, 0.03}, {0.2, 0.03},
             HelpWords::BrowseNameTitle,
             {u"Název přehledu a počet načtených záznamů. Ťuknutím na popisek sloupce záznamy seřadíte "
              u"podle něj.",
              u"Názov prehľadu a počet načítaných záznamov. Ťuknutím na popis stĺpca záznamy zoradíte podľa "
              u"neho.",
              u"The name of the browse and the number of records loaded. Tap a column caption to order the "
              u"records by that column."}},
            {1, false, P::TopLeft, u"ListViewBrowse", {0.5, 0.1}, {0.5, 0.1},
             HelpWords::FilterTitle,
             HelpWords::BrowseFilter},
            {2, false, P::TopLeft, u"ListViewBrowse", {0.3, 0.35}, {0.3, 0.35},
             HelpWords::BrowseTitle,
             {u"Záznamy přehledu. Ťuknutím na řádek otevřete detail záznamu, roztažením dvěma prsty přehled "
              u"zvětšíte.",
              u"Záznamy prehľadu. Ťuknutím na riadok otvoríte detail záznamu, roztiahnutím dvoma prstami "
              u"prehľad zväčšíte.",
              u"The records of the browse. Tap a row to open the record's detail; spread two fingers to "
              u"zoom in."}},
            {3, false, P::BottomRight, u"btnBrowseMenu", HelpAbove, {0.9, 1.0},
             HelpWords::ActionsTitle,
             {u"Akce, které server pro tento přehled nabízí. Spouštějí se nad vybranými záznamy.",
              u"Akcie, ktoré server pre tento prehľad ponúka. Spúšťajú sa nad vybranými záznamami.",
              u"The actions the server offers for this browse. They run on the selected records."}},
            {4, false, P::BottomLeft, u"btnBrowseReload", HelpAbove, {0.1, 1.0},
             HelpWords::RefreshTitle,
             {u"Znovu načte přehled ze serveru v nastaveném třídění.",
              u"Znova načíta prehľad zo servera v nastavenom triedení.",
              u"Loads the browse from the server again, in the chosen sort order."}},
            {5, false, P::BottomLeft, u"btnBrowseSort", HelpAbove, {0.3, 1.0},
             {u"Třídění", u"Triedenie", u"Sorting"},
             {u"Určí sloupce a směr, podle kterých server přehled setřídí.",
              u"Určí stĺpce a smer, podľa ktorých server prehľad zotriedi.",
              u"Choose the columns and directions by which the server sorts the browse."}},
            {6, false, P::BottomLeft, u"btnBrowseEdit", HelpAbove, {0.5, 1.0},
             {u"Výběr položek", u"Výber položiek", u"Item selection"},
             {u"Zapne a vypne zaškrtávání záznamů. Zaškrtnuté záznamy pak předáte externí akci.",
              u"Zapne a vypne zaškrtávanie záznamov. Zaškrtnuté záznamy potom odovzdáte externej akcii.",
              u"Turns ticking records on and off. The ticked records are then handed to an external action."}},
            {7, true, P::BottomRight, u"btnBrowseShare", HelpAbove, {0.7, 1.0},
             HelpWords::ExportTitle,
             HelpWords::BrowseExport},
         }},
    };
}

// Three steps. The two for ListBoxDetail sit on opposite sides, top-left and top-right, so their
// bubbles do not overlap. The last step points at the actions button at the bottom right.
std::vector<THelpLayerDef> ItemDetail()
{
    return {
        {u"layItemDetailHelp", {},
         {
            {0, false, P::TopLeft, u"ListBoxDetail", {0.3, 0.05}, {0.3, 0.05},
             HelpWords::DetailTitle,
             HelpWords::Detail},
            {1, false, P::TopRight, u"ListBoxDetail", {0.7, 0.35}, {0.7, 0.35},
             HelpWords::SmartFieldTitle,
             HelpWords::SmartField},
            {2, true, P::BottomRight, u"btnItemDetailMenu", HelpAbove, {0.9, 1.0},
             HelpWords::ActionsTitle,
             {u"Akce, které server pro tento záznam nabízí.",
              u"Akcie, ktoré server pre tento záznam ponúka.",
              u"The actions the server offers for this record."}},
         }},
    };
}

// The linked browse has the same first three steps as the browse, with texts saying the records
// came from an action. Its export step names no control and gives no first point, only a place
// near the bottom right at 0.85.
std::vector<THelpLayerDef> BrowseLinked()
{
    return {
        {u"layBrowseLinkedHelp", {},
         {
            {0, false, P::TopLeft, u"ListViewBrowseLinked", {0.2, 0.03}, {0.2, 0.03},
             HelpWords::BrowseNameTitle,
             {u"Název přehledu, který vrátila akce, a počet jeho záznamů.",
              u"Názov prehľadu, ktorý vrátila akcia, a počet jeho záznamov.",
              u"The name of the browse the action returned and the number of its records."}},
            {1, false, P::TopLeft, u"ListViewBrowseLinked", {0.5, 0.1}, {0.5, 0.1},
             HelpWords::FilterTitle,
             HelpWords::BrowseFilter},
            {2, false, P::TopLeft, u"ListViewBrowseLinked", {0.3, 0.35}, {0.3, 0.35},
             HelpWords::BrowseTitle,
             {u"Záznamy, které vrátila akce. Ťuknutím na řádek otevřete detail záznamu.",
              u"Záznamy, ktoré vrátila akcia. Ťuknutím na riadok otvoríte detail záznamu.",
              u"The records the action returned. Tap a row to open its detail."}},
            {3, true, P::BottomRight, {}, {}, {0.85, 1.0},
             HelpWords::ExportTitle,
             HelpWords::BrowseExport},
         }},
    };
}

// The linked detail has no toolbar, so only the two list steps remain, and the flag moves to step
// 1.
std::vector<THelpLayerDef> LinkedItemDetail()
{
    return {
        {u"layItemDetailLinkHelp", {},
         {
            {0, false, P::TopLeft, u"ListBoxLinkedDetail", {0.3, 0.05}, {0.3, 0.05},
             HelpWords::DetailTitle,
             HelpWords::Detail},
            {1, true, P::TopRight, u"ListBoxLinkedDetail", {0.7, 0.35}, {0.7, 0.35},
             HelpWords::SmartFieldTitle,
             HelpWords::SmartField},
         }},
    };
}

// The layer carries the name laySettingsDetailHelp, as it stands, not one built from the screen's
// name. There is no filter step; the texts tell the user that no way back exists until a value is
// picked.
std::vector<THelpLayerDef> TransportBrowse()
{
    return {
        {u"laySettingsDetailHelp", {},
         {
            {0, false, P::TopLeft, u"ListViewTransportBrowse", {0.2, 0.03}, {0.2, 0.03},
             {u"Název seznamu", u"Názov zoznamu", u"List name"},
             {u"Server potřebuje, abyste z tohoto seznamu vybrali hodnotu.",
              u"Server potrebuje, aby ste z tohto zoznamu vybrali hodnotu.",
              u"The server needs you to pick a value from this list."}},
            {1, true, P::TopLeft, u"ListViewTransportBrowse", {0.3, 0.35}, {0.3, 0.35},
             HelpWords::ListTitle,
             {u"Ťuknutím na řádek hodnotu vyberete a přerušená operace pokračuje. Dokud nevyberete, zpět se "
              u"vrátit nelze.",
              u"Ťuknutím na riadok hodnotu vyberiete a prerušená operácia pokračuje. Kým nevyberiete, späť "
              u"sa vrátiť nedá.",
              u"Tap a row to pick the value and the interrupted operation goes on. You cannot go back until "
              u"you pick one."}},
         }},
    };
}

// Step 0 has a second point at height 0.12, not 1.0, unlike its first point. Steps 1 and 3 name no
// control and rely only on their fixed places, at the top right and the bottom left.
std::vector<THelpLayerDef> Sort()
{
    return {
        {u"layItemSortHelp", {},
         {
            {0, false, P::TopLeft, u"lblOrderHelp", {0.3, 1.0}, {0.3, 0.12},
             {u"Výběr sloupce", u"Výber stĺpca", u"Column choice"},
             {u"Zaškrtněte sloupce, podle kterých se má přehled setřídit.",
              u"Zaškrtnite stĺpce, podľa ktorých sa má prehľad zotriediť.",
              u"Tick the columns by which the browse is to be sorted."}},
            {1, false, P::TopRight, {}, {}, {0.9, 0.2},
             {u"Určení směru třídění", u"Určenie smeru triedenia", u"Sort direction"},
             {u"Šipkou u sloupce přepnete vzestupné a sestupné třídění.",
              u"Šípkou pri stĺpci prepnete vzostupné a zostupné triedenie.",
              u"The arrow next to a column switches between ascending and descending order."}},
            {2, false, P::BottomRight, u"btnOrderDone", HelpAbove, {0.85, 1.0},
             {u"Setřídit", u"Zotriediť", u"Sort"},
             {u"Nechá server přehled setřídit a vrátí se k němu.",
              u"Nechá server prehľad zotriediť a vráti sa k nemu.",
              u"Has the server sort the browse and goes back to it."}},
            {3, true, P::BottomLeft, {}, {}, {0.15, 1.0},
             {u"Smazat nastavení", u"Zmazať nastavenie", u"Clear settings"},
             {u"Zruší všechna zaškrtnutí a vrátí všechny směry na vzestupné.",
              u"Zruší všetky zaškrtnutia a vráti všetky smery na vzostupné.",
              u"Clears every tick and sets every direction back to ascending."}},
         }},
    };
}

// Two steps on lvSelect: first the filter near the top centre at 0.5, then the list itself.
std::vector<THelpLayerDef> Select()
{
    return {
        {u"laySelectHelp", {},
         {
            {0, false, P::TopLeft, u"lvSelect", {0.5, 0.03}, {0.5, 0.03},
             HelpWords::FilterTitle,
             {u"Zapište text a v seznamu zůstanou jen položky, které ho obsahují.",
              u"Napíšte text a v zozname zostanú len položky, ktoré ho obsahujú.",
              u"Type some text and only the items that contain it stay in the list."}},
            {1, true, P::TopLeft, u"lvSelect", {0.3, 0.35}, {0.3, 0.35},
             HelpWords::ListTitle,
             {u"Ťuknutím položku vyberete a vrátíte se do editoru.",
              u"Ťuknutím položku vyberiete a vrátite sa do editora.",
              u"Tap an item to choose it and go back to the editor."}},
         }},
    };
}

} // namespace BrowseHelp
