/*
 * Maps the interface language index to a help language and gives the first-start question's button
 * captions in it.
 */
#include "help/HelpTexts.h"

#include "help/HelpLayerDef.h"

THelpLanguage HelpLanguageOfIndex(int AIndex)
{
    // German (3) and any unknown index fall back to Czech.
    switch (AIndex) {
    case 1:
        return THelpLanguage::hlSlovak;
    case 2:
        return THelpLanguage::hlEnglish;
    default:
        return THelpLanguage::hlCzech;
    }
}

QString HelpYesText(THelpLanguage ALanguage)
{
    constexpr THelpWords yes = {u"Ano", u"Áno", u"Yes"};
    // The enum's value is the array index: Czech 0, Slovak 1, English 2.
    return yes[static_cast<std::size_t>(ALanguage)].toString();
}

QString HelpNoText(THelpLanguage ALanguage)
{
    constexpr THelpWords no = {u"Ne", u"Nie", u"No"};
    return no[static_cast<std::size_t>(ALanguage)].toString();
}
