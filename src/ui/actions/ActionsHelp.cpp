/*
 * Describes the help layer of the parameter editor: one layer with three bubbles, numbered in
 * order. Each bubble names the control it points at and carries a position, two coordinate pairs
 * and a title and text in three languages.
 */
#include "actions/ActionsHelp.h"

namespace ActionsHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

std::vector<THelpLayerDef> Editor()
{
    // Titles and texts come in the order Czech, Slovak, English, the same order as the
    // interface-language indexes 0 to 2; only the bubble on tbEditor sets the boolean flag.
    return {
        {u"layEditorHelp", {},
         {
            {0, false, P::TopLeft, u"lblEditorTitle", {0.3, 1.0}, {0.3, 0.06},
             {u"Název editoru", u"Názov editora", u"Editor name"},
             {u"Název formuláře, který vám server poslal k vyplnění.",
              u"Názov formulára, ktorý vám server poslal na vyplnenie.",
              u"The name of the form the server sent you to fill in."}},
            {1, false, P::TopLeft, u"lbEditor", {0.3, 0.3}, {0.3, 0.3},
             {u"Položky editoru", u"Položky editora", u"Editor items"},
             {u"Vyplňte hodnoty. Textové pole začnete upravovat ťuknutím na něj.",
              u"Vyplňte hodnoty. Textové pole začnete upravovať ťuknutím naň.",
              u"Fill in the values. Tap a text field to start editing it."}},
            {2, true, P::BottomRight, u"tbEditor", {0.85, 0.0}, {0.85, 1.0},
             {u"Akce editoru", u"Akcie editora", u"Editor actions"},
             {u"Odešle vyplněné hodnoty na server. Tlačítkem Zpět formulář zrušíte.",
              u"Odošle vyplnené hodnoty na server. Tlačidlom Späť formulár zrušíte.",
              u"Sends the values to the server. Back cancels the form."}},
         }},
    };
}

} // namespace ActionsHelp
