/*
 * Keeps the constexpr texts that several screens' help layers reuse. Each one is a THelpWords
 * array indexed by THelpLanguage, so entry 0 is Czech, 1 Slovak and 2 English. The views point at
 * string literals, which live for the whole program.
 */
#pragma once

#include "help/HelpLayerDef.h"

// Help texts shared by bubbles of several screens (the browse screens, the graph), in Czech, Slovak and English.
namespace HelpWords {

// Titles pair with their descriptions by name; FilterTitle goes with BrowseFilter, and ExportTitle
// with BrowseExport.
inline constexpr THelpWords FilterTitle = {u"Filtr", u"Filter", u"Filter"};
inline constexpr THelpWords BrowseFilter = {
    u"Zapište text a v přehledu zůstanou jen záznamy, které ho obsahují.",
    u"Napíšte text a v prehľade zostanú len záznamy, ktoré ho obsahujú.",
    u"Type some text and only the records that contain it stay in the browse.",
};
inline constexpr THelpWords BrowseNameTitle = {u"Název přehledu", u"Názov prehľadu", u"Browse name"};
inline constexpr THelpWords BrowseTitle = {u"Přehled", u"Prehľad", u"Browse"};
// The text is identical in all three languages but is still stored three times, so indexing by
// language works for every entry.
inline constexpr THelpWords ExportTitle = {u"Export", u"Export", u"Export"};
inline constexpr THelpWords BrowseExport = {
    u"Uloží přehled jako soubor CSV a nabídne ho ke sdílení.",
    u"Uloží prehľad ako súbor CSV a ponúkne ho na zdieľanie.",
    u"Saves the browse as a CSV file and offers it for sharing.",
};
inline constexpr THelpWords ActionsTitle = {u"Externí akce", u"Externé akcie", u"External actions"};
inline constexpr THelpWords DetailTitle = {u"Detaily položky", u"Detaily položky", u"Item details"};
inline constexpr THelpWords Detail = {
    u"Všechny údaje vybraného záznamu, každý se svým popisem.",
    u"Všetky údaje vybraného záznamu, každý so svojím popisom.",
    u"All values of the chosen record, each with its caption.",
};
// Kept untranslated in every language.
inline constexpr THelpWords SmartFieldTitle = {u"Smart Field", u"Smart Field", u"Smart Field"};
// The longest text; each language is split over two adjacent literals, which the compiler joins
// into one.
inline constexpr THelpWords SmartField = {
    u"Odkaz, e-mail, telefon, IČO, datum nebo dokument otevřete ťuknutím na údaj: stránka se otevře, e-mail se "
    u"napíše, číslo se vytočí, firma se vyhledá, termín se uloží do kalendáře.",
    u"Odkaz, e-mail, telefón, IČO, dátum alebo dokument otvoríte ťuknutím na údaj: stránka sa otvorí, e-mail sa "
    u"napíše, číslo sa vytočí, firma sa vyhľadá, termín sa uloží do kalendára.",
    u"Tap a link, e-mail address, phone number, company number, date or document: the page opens, a mail is "
    u"started, the number is dialled, the company is looked up, the date goes to your calendar.",
};
inline constexpr THelpWords ListTitle = {u"Seznam", u"Zoznam", u"List"};
inline constexpr THelpWords RefreshTitle = {u"Aktualizace", u"Aktualizácia", u"Refresh"};

} // namespace HelpWords
