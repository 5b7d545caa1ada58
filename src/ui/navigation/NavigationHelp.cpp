/*
 * Builds the help layer of the datascope screen: one layer with a single entry anchored top left
 * to the lbDatascope control. Its title and its text are each given in Czech, Slovak and English,
 * in that order, and a new vector is built on every call.
 */
#include "navigation/NavigationHelp.h"

namespace NavigationHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

std::vector<THelpLayerDef> Datascope()
{
    return {
        {u"layDatascopeHelp", {},
         {
            {0, true, P::TopLeft, u"lbDatascope", {0.25, 0.12}, {0.25, 0.12},
             {u"Dataskopy", u"Dataskopy", u"Datascopes"},
             {u"Stromy přehledů a grafů. Ťuknutím na dlaždici sestoupíte o úroveň níž nebo otevřete přehled "
              u"či graf, tlačítkem Zpět se vrátíte o úroveň výš.",
              u"Stromy prehľadov a grafov. Ťuknutím na dlaždicu zostúpite o úroveň nižšie alebo otvoríte "
              u"prehľad či graf, tlačidlom Späť sa vrátite o úroveň vyššie.",
              u"Trees of browses and graphs. Tap a tile to go one level down or to open a browse or a "
              u"graph; Back takes you one level up."}},
         }},
    };
}

} // namespace NavigationHelp
