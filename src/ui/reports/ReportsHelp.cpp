/*
 * Builds the help layers of the graph and system-variable screens in the same shape NavigationHelp
 * uses. Each entry gives an index, a flag, an anchor corner, the control it points to, two number
 * pairs, and a title and a text, each in Czech, Slovak and English. Shared titles come from
 * HelpWords, and the HelpAbove and HelpBelow values stand in for the first pair where they appear.
 * A new vector is built on each call.
 */
#include "reports/ReportsHelp.h"

#include "help/HelpWords.h"

namespace ReportsHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

std::vector<THelpLayerDef> Graph()
{
    // Five entries, numbered 0 to 4 in order. The first two point at the same control,
    // ImageControlGraph, with different pairs, and the three button entries reuse HelpAbove.
    return {
        {u"layGraphHelp", {},
         {
            {0, false, P::TopLeft, u"ImageControlGraph", {0.3, 0.02}, {0.3, 0.02},
             {u"Název grafu", u"Názov grafu", u"Graph name"},
             {u"Název grafu, který nakreslil server.",
              u"Názov grafu, ktorý nakreslil server.",
              u"The name of the graph the server drew."}},
            {1, false, P::TopLeft, u"ImageControlGraph", {0.4, 0.35}, {0.4, 0.35},
             {u"Graf", u"Graf", u"Graph"},
             {u"Obrázek grafu. Posouvejte jím prstem, ťuknutím přepnete mezi přizpůsobením obrazovce a "
              u"skutečnou velikostí.",
              u"Obrázok grafu. Posúvajte ho prstom, ťuknutím prepnete medzi prispôsobením obrazovke a "
              u"skutočnou veľkosťou.",
              u"The picture of the graph. Drag it with a finger; tap it to switch between fitting the "
              u"screen and full size."}},
            {2, false, P::BottomLeft, u"ButtonLoadGraph", HelpAbove, {0.1, 1.0},
             HelpWords::RefreshTitle,
             {u"Nechá server graf nakreslit znovu.",
              u"Nechá server nakresliť graf znova.",
              u"Has the server draw the graph again."}},
            {3, false, P::BottomRight, u"btnGraphShare", HelpAbove, {0.9, 1.0},
             HelpWords::ExportTitle,
             {u"Uloží graf jako obrázek PNG a nabídne ho ke sdílení.",
              u"Uloží graf ako obrázok PNG a ponúkne ho na zdieľanie.",
              u"Saves the graph as a PNG picture and offers it for sharing."}},
            {4, true, P::BottomLeft, u"btnGraphZoom", HelpAbove, {0.5, 1.0},
             {u"Lupa", u"Lupa", u"Zoom"},
             {u"Přepíná mezi přizpůsobením grafu obrazovce a jeho skutečnou velikostí.",
              u"Prepína medzi prispôsobením grafu obrazovke a jeho skutočnou veľkosťou.",
              u"Switches between fitting the graph to the screen and its full size."}},
         }},
    };
}

std::vector<THelpLayerDef> Settings()
{
    // A single entry, anchored top left to lbObdobi, with HelpBelow as its first pair.
    return {
        {u"laySettingsHelp", {},
         {
            {0, true, P::TopLeft, u"lbObdobi", HelpBelow, {0.3, 0.1},
             {u"Systémové proměnné", u"Systémové premenné", u"System variables"},
             {u"Systémové proměnné ERP, například období, sklad nebo pokladna. Ťuknutím na řádek hodnotu "
              u"změníte.",
              u"Systémové premenné ERP, napríklad obdobie, sklad alebo pokladnica. Ťuknutím na riadok "
              u"hodnotu zmeníte.",
              u"The ERP's system variables, such as the period, the warehouse or the cash office. Tap a row "
              u"to change its value."}},
         }},
    };
}

} // namespace ReportsHelp
