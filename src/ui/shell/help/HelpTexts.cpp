/*
 * Stores the title and description of every help bubble in Czech, Slovak and English, and answers
 * lookups for them. The rows form one compile-time table keyed by bubble object name. HelpText
 * scans it for a name and copies the two texts of one language column into QStrings.
 * HelpLanguageOfIndex turns a numeric choice into one of the three languages, and two small
 * functions give the words for yes and no in the same languages. Every text is a view on a string
 * literal, so nothing is built at run time.
 */
#include "shell/help/HelpTexts.h"

#include <array>

namespace {

// Czech, Slovak, English.
using Texts = std::array<QStringView, 3>;

// One table row: the bubble's object name and its title and description, each a triple indexed by
// language column. The name is matched exactly against what HelpBubbleName builds, so the row
// named hlpBrowse3 serves bubble order 3 of the layer layBrowseHelp.
struct TRow
{
    // A name that matches no layer bubble is never found. A bubble with no row gets the empty
    // result of HelpText.
    QStringView Bubble;
    // The heading of the bubble. Several rows share one triple from the constants below; for
    // example, kExportTitle heads the export bubbles of the browse, the linked browse and the
    // graph.
    Texts Title;
    // The longer explanation. Like the title, it holds one entry per language in the Czech,
    // Slovak, English order of Texts.
    Texts Description;
};

// Texts shared by bubbles of several screens.
constexpr Texts kFilterTitle = {u"Filtr", u"Filter", u"Filter"};
// Filter description for the two browse screens only, used by hlpBrowse1 and hlpBrowseLinked1. The
// choice list's filter bubble hlpSelect0 reuses kFilterTitle but has its own description, about
// items instead of records.
constexpr Texts kBrowseFilter = {
    u"Zapište text a v přehledu zůstanou jen záznamy, které ho obsahují.",
    u"Napíšte text a v prehľade zostanú len záznamy, ktoré ho obsahujú.",
    u"Type some text and only the records that contain it stay in the browse.",
};
// Heads bubble 0 of both browse layers. The descriptions differ, because the linked browse shows
// the browse an action returned.
constexpr Texts kBrowseNameTitle = {u"Název přehledu", u"Názov prehľadu", u"Browse name"};
// Title of the records bubble, order 2, on the browse and the linked browse screens.
constexpr Texts kBrowseTitle = {u"Přehled", u"Prehľad", u"Browse"};
// The same word in all three columns, shared by hlpBrowse7, hlpBrowseLinked3 and hlpGraph3.
constexpr Texts kExportTitle = {u"Export", u"Export", u"Export"};
// Used only by the two browse export bubbles. The graph export bubble keeps its own description,
// which is about a picture rather than a file of records.
constexpr Texts kBrowseExport = {
    u"Uloží přehled jako soubor CSV a nabídne ho ke sdílení.",
    u"Uloží prehľad ako súbor CSV a ponúkne ho na zdieľanie.",
    u"Saves the browse as a CSV file and offers it for sharing.",
};
// Heads the actions bubble of the browse (hlpBrowse3) and of the record detail (hlpItemDetail2).
// Each of those rows has its own description.
constexpr Texts kActionsTitle = {u"Externí akce", u"Externé akcie", u"External actions"};
// This title and kDetail below serve hlpItemDetail0 and hlpItemDetailLink0, so the record detail
// and the linked record detail explain their value lists alike.
constexpr Texts kDetailTitle = {u"Detaily položky", u"Detaily položky", u"Item details"};
// Shared description of the value list on both detail screens.
constexpr Texts kDetail = {
    u"Všechny údaje vybraného záznamu, každý se svým popisem.",
    u"Všetky údaje vybraného záznamu, každý so svojím popisom.",
    u"All values of the chosen record, each with its caption.",
};
// The same in all columns. Together with kSmartField, it fills bubble 1 of both detail screens.
constexpr Texts kSmartFieldTitle = {u"Smart Field", u"Smart Field", u"Smart Field"};
// The adjacent u"..." literals in each entry are joined at compile time into one literal, so each
// language is still a single QStringView.
constexpr Texts kSmartField = {
    u"Odkaz, e-mail, telefon, IČO, datum nebo dokument otevřete ťuknutím na údaj: stránka se otevře, e-mail se "
    u"napíše, číslo se vytočí, firma se vyhledá, termín se uloží do kalendáře.",
    u"Odkaz, e-mail, telefón, IČO, dátum alebo dokument otvoríte ťuknutím na údaj: stránka sa otvorí, e-mail sa "
    u"napíše, číslo sa vytočí, firma sa vyhľadá, termín sa uloží do kalendára.",
    u"Tap a link, e-mail address, phone number, company number, date or document: the page opens, a mail is "
    u"started, the number is dialled, the company is looked up, the date goes to your calendar.",
};
// Heads hlpSettingsDetail1 and hlpSelect1, the two screens where a row is picked from a list.
constexpr Texts kListTitle = {u"Seznam", u"Zoznam", u"List"};
// Heads the reload bubble of the browse (hlpBrowse4) and of the graph (hlpGraph2).
constexpr Texts kRefreshTitle = {u"Aktualizace", u"Aktualizácia", u"Refresh"};

// The element type and the count are deduced from the initializers, which is why every element is
// spelled TRow{...}. Adding a row needs no size change. Rows are grouped by screen, but the lookup
// does not depend on their order. A name written twice would only ever return its first row.
constexpr std::array kRows = {
    // Profile list.
    TRow{u"hlpProfiles0",
         {u"Hlavní nabídka", u"Hlavná ponuka", u"Main menu"},
         {u"Nápověda se zobrazí po prvním startu programu. Znovu jí lze vyvolat položkou v hlavní nabídce.",
          u"Nápoveda sa zobrazí po prvom spustení programu. Znova ju môžete vyvolať položkou v hlavnej ponuke.",
          u"Help is shown after the first start of the program. You can call it up again with an entry in the "
          u"main menu."}},
    TRow{u"hlpProfiles1",
         {u"Připojovací profily", u"Pripojovacie profily", u"Connection profiles"},
         {u"Definují připojovací parametry k Korvexu - adresu, přihlašovací jméno, heslo a vzhled dlaždice. "
          u"Ťuknutím se k serveru připojíte.",
          u"Definujú parametre pripojenia ku Korvexu - adresu, prihlasovacie meno, heslo a vzhľad dlaždice. "
          u"Ťuknutím sa pripojíte k serveru.",
          u"They define how to connect to Korvex - the address, sign-in name, password and the look of the tile. "
          u"Tap one to connect to the server."}},
    TRow{u"hlpProfiles2",
         {u"Správa profilů", u"Správa profilov", u"Profile management"},
         {u"Zde se objeví po použití volby Profily-Spravovat v Hlavní nabídce tlačítka pro správu profilů. Režim "
          u"správy profilů a výběr profilu aktivujte dlouhým stiskem, nebo pravým tlačítkem myši na profilu.",
          u"Tu sa po použití voľby Profily-Spravovať v Hlavnej ponuke objavia tlačidlá na správu profilov. Režim "
          u"správy profilov a výber profilu aktivujete dlhým stlačením alebo pravým tlačidlom myši na profile.",
          u"After you choose Profiles-Manager in the main menu, the buttons for managing profiles appear here. "
          u"Start profile management and pick a profile with a long press or the right mouse button on it."}},
    TRow{u"hlpProfiles4",
         {u"Notifikace", u"Notifikácie", u"Notifications"},
         {u"Zde se zobrazí upozornění, která vám poslal server.",
          u"Tu sa zobrazia upozornenia, ktoré vám poslal server.",
          u"Notifications the server sent you appear here."}},
    // Database list.
    TRow{u"hlpDatabases0",
         {u"Databáze", u"Databázy", u"Databases"},
         {u"Databáze (firmy), které vám server nabízí. Ťuknutím na dlaždici databázi otevřete.",
          u"Databázy (firmy), ktoré vám server ponúka. Ťuknutím na dlaždicu databázu otvoríte.",
          u"The databases (companies) the server offers you. Tap a tile to open its database."}},
    // Agenda list.
    TRow{u"hlpAgendas0",
         {u"Zpět", u"Späť", u"Back"},
         {u"Vrátí vás na předchozí obrazovku. Ze seznamu agend hned po přihlášení vás odhlásí.",
          u"Vráti vás na predchádzajúcu obrazovku. Zo zoznamu agend hneď po prihlásení vás odhlási.",
          u"Takes you back to the previous screen. On the agenda list right after signing in, it signs you out."}},
    TRow{u"hlpAgendas1",
         {u"Agendy", u"Agendy", u"Agendas"},
         {u"Agendy, které máte v databázi k dispozici. Ťuknutím na dlaždici otevřete přehled agendy nebo její "
          u"dataskopy.",
          u"Agendy, ktoré máte v databáze k dispozícii. Ťuknutím na dlaždicu otvoríte prehľad agendy alebo jej "
          u"dataskopy.",
          u"The agendas available to you in this database. Tap a tile to open the agenda's browse or its "
          u"datascopes."}},
    // Datascopes.
    TRow{u"hlpDatascope0",
         {u"Dataskopy", u"Dataskopy", u"Datascopes"},
         {u"Stromy přehledů a grafů. Ťuknutím na dlaždici sestoupíte o úroveň níž nebo otevřete přehled či graf, "
          u"tlačítkem Zpět se vrátíte o úroveň výš.",
          u"Stromy prehľadov a grafov. Ťuknutím na dlaždicu zostúpite o úroveň nižšie alebo otvoríte prehľad či "
          u"graf, tlačidlom Späť sa vrátite o úroveň vyššie.",
          u"Trees of browses and graphs. Tap a tile to go one level down or to open a browse or a graph; Back "
          u"takes you one level up."}},
    // Browse.
    TRow{u"hlpBrowse0", kBrowseNameTitle,
         {u"Název přehledu a počet načtených záznamů. Ťuknutím na popisek sloupce záznamy seřadíte podle něj.",
          u"Názov prehľadu a počet načítaných záznamov. Ťuknutím na popis stĺpca záznamy zoradíte podľa neho.",
          u"The name of the browse and the number of records loaded. Tap a column caption to order the records by "
          u"that column."}},
    TRow{u"hlpBrowse1", kFilterTitle, kBrowseFilter},
    TRow{u"hlpBrowse2", kBrowseTitle,
         {u"Záznamy přehledu. Ťuknutím na řádek otevřete detail záznamu, roztažením dvěma prsty přehled zvětšíte.",
          u"Záznamy prehľadu. Ťuknutím na riadok otvoríte detail záznamu, roztiahnutím dvoma prstami prehľad "
          u"zväčšíte.",
          u"The records of the browse. Tap a row to open the record's detail; spread two fingers to zoom in."}},
    TRow{u"hlpBrowse3", kActionsTitle,
         {u"Akce, které server pro tento přehled nabízí. Spouštějí se nad vybranými záznamy.",
          u"Akcie, ktoré server pre tento prehľad ponúka. Spúšťajú sa nad vybranými záznamami.",
          u"The actions the server offers for this browse. They run on the selected records."}},
    TRow{u"hlpBrowse4", kRefreshTitle,
         {u"Znovu načte přehled ze serveru v nastaveném třídění.",
          u"Znova načíta prehľad zo servera v nastavenom triedení.",
          u"Loads the browse from the server again, in the chosen sort order."}},
    TRow{u"hlpBrowse5",
         {u"Třídění", u"Triedenie", u"Sorting"},
         {u"Určí sloupce a směr, podle kterých server přehled setřídí.",
          u"Určí stĺpce a smer, podľa ktorých server prehľad zotriedi.",
          u"Choose the columns and directions by which the server sorts the browse."}},
    TRow{u"hlpBrowse6",
         {u"Výběr položek", u"Výber položiek", u"Item selection"},
         {u"Zapne a vypne zaškrtávání záznamů. Zaškrtnuté záznamy pak předáte externí akci.",
          u"Zapne a vypne zaškrtávanie záznamov. Zaškrtnuté záznamy potom odovzdáte externej akcii.",
          u"Turns ticking records on and off. The ticked records are then handed to an external action."}},
    TRow{u"hlpBrowse7", kExportTitle, kBrowseExport},
    // Record detail.
    TRow{u"hlpItemDetail0", kDetailTitle, kDetail},
    TRow{u"hlpItemDetail1", kSmartFieldTitle, kSmartField},
    TRow{u"hlpItemDetail2", kActionsTitle,
         {u"Akce, které server pro tento záznam nabízí.", u"Akcie, ktoré server pre tento záznam ponúka.",
          u"The actions the server offers for this record."}},
    // Browse returned by an action.
    TRow{u"hlpBrowseLinked0", kBrowseNameTitle,
         {u"Název přehledu, který vrátila akce, a počet jeho záznamů.",
          u"Názov prehľadu, ktorý vrátila akcia, a počet jeho záznamov.",
          u"The name of the browse the action returned and the number of its records."}},
    TRow{u"hlpBrowseLinked1", kFilterTitle, kBrowseFilter},
    TRow{u"hlpBrowseLinked2", kBrowseTitle,
         {u"Záznamy, které vrátila akce. Ťuknutím na řádek otevřete detail záznamu.",
          u"Záznamy, ktoré vrátila akcia. Ťuknutím na riadok otvoríte detail záznamu.",
          u"The records the action returned. Tap a row to open its detail."}},
    TRow{u"hlpBrowseLinked3", kExportTitle, kBrowseExport},
    // Record detail of the linked browse.
    TRow{u"hlpItemDetailLink0", kDetailTitle, kDetail},
    TRow{u"hlpItemDetailLink1", kSmartFieldTitle, kSmartField},
    // Graph.
    TRow{u"hlpGraph0",
         {u"Název grafu", u"Názov grafu", u"Graph name"},
         {u"Název grafu, který nakreslil server.", u"Názov grafu, ktorý nakreslil server.",
          u"The name of the graph the server drew."}},
    TRow{u"hlpGraph1",
         {u"Graf", u"Graf", u"Graph"},
         {u"Obrázek grafu. Posouvejte jím prstem, ťuknutím přepnete mezi přizpůsobením obrazovce a skutečnou "
          u"velikostí.",
          u"Obrázok grafu. Posúvajte ho prstom, ťuknutím prepnete medzi prispôsobením obrazovke a skutočnou "
          u"veľkosťou.",
          u"The picture of the graph. Drag it with a finger; tap it to switch between fitting the screen and full "
          u"size."}},
    TRow{u"hlpGraph2", kRefreshTitle,
         {u"Nechá server graf nakreslit znovu.", u"Nechá server nakresliť graf znova.",
          u"Has the server draw the graph again."}},
    TRow{u"hlpGraph3", kExportTitle,
         {u"Uloží graf jako obrázek PNG a nabídne ho ke sdílení.",
          u"Uloží graf ako obrázok PNG a ponúkne ho na zdieľanie.",
          u"Saves the graph as a PNG picture and offers it for sharing."}},
    TRow{u"hlpGraph4",
         {u"Lupa", u"Lupa", u"Zoom"},
         {u"Přepíná mezi přizpůsobením grafu obrazovce a jeho skutečnou velikostí.",
          u"Prepína medzi prispôsobením grafu obrazovke a jeho skutočnou veľkosťou.",
          u"Switches between fitting the graph to the screen and its full size."}},
    // System parameters.
    TRow{u"hlpSettings0",
         {u"Systémové proměnné", u"Systémové premenné", u"System variables"},
         {u"Systémové proměnné ERP, například období, sklad nebo pokladna. Ťuknutím na řádek hodnotu změníte.",
          u"Systémové premenné ERP, napríklad obdobie, sklad alebo pokladnica. Ťuknutím na riadok hodnotu zmeníte.",
          u"The ERP's system variables, such as the period, the warehouse or the cash office. Tap a row to change "
          u"its value."}},
    // List from which the server asks for a value.
    TRow{u"hlpSettingsDetail0",
         {u"Název seznamu", u"Názov zoznamu", u"List name"},
         {u"Server potřebuje, abyste z tohoto seznamu vybrali hodnotu.",
          u"Server potrebuje, aby ste z tohto zoznamu vybrali hodnotu.",
          u"The server needs you to pick a value from this list."}},
    TRow{u"hlpSettingsDetail1", kListTitle,
         {u"Ťuknutím na řádek hodnotu vyberete a přerušená operace pokračuje. Dokud nevyberete, zpět se vrátit "
          u"nelze.",
          u"Ťuknutím na riadok hodnotu vyberiete a prerušená operácia pokračuje. Kým nevyberiete, späť sa vrátiť "
          u"nedá.",
          u"Tap a row to pick the value and the interrupted operation goes on. You cannot go back until you pick "
          u"one."}},
    // Parameter editor.
    TRow{u"hlpEditor0",
         {u"Název editoru", u"Názov editora", u"Editor name"},
         {u"Název formuláře, který vám server poslal k vyplnění.",
          u"Názov formulára, ktorý vám server poslal na vyplnenie.",
          u"The name of the form the server sent you to fill in."}},
    TRow{u"hlpEditor1",
         {u"Položky editoru", u"Položky editora", u"Editor items"},
         {u"Vyplňte hodnoty. Textové pole začnete upravovat ťuknutím na něj.",
          u"Vyplňte hodnoty. Textové pole začnete upravovať ťuknutím naň.",
          u"Fill in the values. Tap a text field to start editing it."}},
    TRow{u"hlpEditor2",
         {u"Akce editoru", u"Akcie editora", u"Editor actions"},
         {u"Odešle vyplněné hodnoty na server. Tlačítkem Zpět formulář zrušíte.",
          u"Odošle vyplnené hodnoty na server. Tlačidlom Späť formulár zrušíte.",
          u"Sends the values to the server. Back cancels the form."}},
    // Application settings.
    TRow{u"hlpAppSettings0",
         {u"Počet sloupců", u"Počet stĺpcov", u"Number of columns"},
         {u"Kolik sloupců dlaždic mají seznamy profilů, databází, agend a dataskopů.",
          u"Koľko stĺpcov dlaždíc majú zoznamy profilov, databáz, agend a dataskopov.",
          u"How many columns of tiles the profile, database, agenda and datascope lists have."}},
    TRow{u"hlpAppSettings1",
         {u"Barvy dlaždic", u"Farby dlaždíc", u"Tile colours"},
         {u"Barevné schéma dlaždic.", u"Farebná schéma dlaždíc.", u"The colour scheme of the tiles."}},
    TRow{u"hlpAppSettings2",
         {u"Maximální počet záznamů", u"Maximálny počet záznamov", u"Maximum number of records"},
         {u"Kolik záznamů přehledu server nejvýše pošle. Když jich je víc, zeptáme se na předvýběr.",
          u"Koľko záznamov prehľadu server najviac pošle. Keď ich je viac, opýtame sa na predvýber.",
          u"The most records the server sends for one browse. When there are more, you are asked for a "
          u"pre-select."}},
    TRow{u"hlpAppSettings3",
         {u"Šírky sloupců", u"Šírky stĺpcov", u"Column widths"},
         {u"Zda se šířka sloupců přehledu řídí také délkou jejich popisků.",
          u"Či sa šírka stĺpcov prehľadu riadi aj dĺžkou ich popisov.",
          u"Whether the width of a browse column also makes room for its caption."}},
    TRow{u"hlpAppSettings4",
         {u"Jazyk rozhraní", u"Jazyk rozhrania", u"Interface language"},
         {u"Před vstupem do databáze je možné určit jazyk rozhraní. Je třeba mít na paměti, že data odesílaná "
          u"serverem zůstávají v jazyce, ve kterém jsou pořízena. Pokud je jazyk rozhraní odlišný, mohou se "
          u"v rozhraní vyskytnout dva jazyky souběžně.",
          u"Pred vstupom do databázy je možné určiť jazyk rozhrania. Treba mať na pamäti, že údaje odosielané "
          u"serverom zostávajú v jazyku, v ktorom boli zadané. Ak je jazyk rozhrania odlišný, môžu sa v rozhraní "
          u"vyskytnúť dva jazyky súčasne.",
          u"You can choose the interface language before you open a database. Keep in mind that the data sent by "
          u"the server stay in the language in which they were entered. If the interface language differs, two "
          u"languages may appear side by side."}},
    // Profile editor: profile sub-page.
    TRow{u"hlpProfileProfile0",
         {u"Název profilu", u"Názov profilu", u"Profile name"},
         {u"Pod tímto názvem se profil ukáže na své dlaždici.", u"Pod týmto názvom sa profil ukáže na svojej "
          u"dlaždici.", u"The profile is shown under this name on its tile."}},
    TRow{u"hlpProfileProfile1",
         {u"Ikona", u"Ikona", u"Icon"},
         {u"Obrázek na dlaždici profilu.", u"Obrázok na dlaždici profilu.", u"The picture on the profile's tile."}},
    TRow{u"hlpProfileProfile2",
         {u"Vstupní stránka", u"Vstupná stránka", u"Entry page"},
         {u"Co se otevře po přihlášení: agendy, nebo dataskopy.", u"Čo sa otvorí po prihlásení: agendy, alebo "
          u"dataskopy.", u"What opens after you sign in: the agendas or the datascopes."}},
    TRow{u"hlpProfileProfile3",
         {u"Barva dlaždice", u"Farba dlaždice", u"Tile colour"},
         {u"Barva dlaždice profilu.", u"Farba dlaždice profilu.", u"The colour of the profile's tile."}},
    TRow{u"hlpProfileProfile4",
         {u"Uložit", u"Uložiť", u"Save"},
         {u"Uloží profil. Tlačítkem Zpět úpravy zahodíte.", u"Uloží profil. Tlačidlom Späť úpravy zahodíte.",
          u"Saves the profile. Back throws the changes away."}},
    // Profile editor: user sub-page.
    TRow{u"hlpProfileUser0",
         {u"Doména", u"Doména", u"Domain"},
         {u"Doména uživatele, pokud ji server vyžaduje.", u"Doména používateľa, ak ju server vyžaduje.",
          u"The user's domain, if the server needs one."}},
    TRow{u"hlpProfileUser1",
         {u"Uživatelské jméno", u"Používateľské meno", u"User name"},
         {u"Jméno, kterým se přihlašujete do Korvexu.", u"Meno, ktorým sa prihlasujete do Korvexu.",
          u"The name you sign in to Korvex with."}},
    TRow{u"hlpProfileUser2",
         {u"Heslo", u"Heslo", u"Password"},
         {u"Heslo k uživatelskému jménu.", u"Heslo k používateľskému menu.", u"The password for the user name."}},
    // Profile editor: server sub-page.
    TRow{u"hlpProfileServer0",
         {u"Adresa serveru", u"Adresa servera", u"Server address"},
         {u"Název nebo IP adresa počítače, na kterém běží Korvex.",
          u"Názov alebo IP adresa počítača, na ktorom beží Korvex.",
          u"The name or IP address of the computer Korvex runs on."}},
    TRow{u"hlpProfileServer1",
         {u"Port", u"Port", u"Port"},
         {u"Číslo portu, na kterém Korvex přijímá spojení.", u"Číslo portu, na ktorom Korvex prijíma spojenia.",
          u"The port number on which Korvex takes connections."}},
    TRow{u"hlpProfileServer2",
         {u"Protokol", u"Protokol", u"Protocol"},
         {u"Způsob komunikace se serverem: REST přes HTTP nebo HTTPS, nebo DataSnap.",
          u"Spôsob komunikácie so serverom: REST cez HTTP alebo HTTPS, alebo DataSnap.",
          u"How the client talks to the server: REST over HTTP or HTTPS, or DataSnap."}},
    TRow{u"hlpProfileServer3",
         {u"Databáze", u"Databáza", u"Database"},
         {u"Databáze, která se po přihlášení rovnou otevře. Když pole necháte prázdné, vyberete si ze seznamu "
          u"databází serveru.",
          u"Databáza, ktorá sa po prihlásení hneď otvorí. Keď pole necháte prázdne, vyberiete si zo zoznamu "
          u"databáz servera.",
          u"The database that opens straight after signing in. Leave it empty to choose from the server's list of "
          u"databases."}},
    // Sort order of a browse.
    TRow{u"hlpItemSort0",
         {u"Výběr sloupce", u"Výber stĺpca", u"Column choice"},
         {u"Zaškrtněte sloupce, podle kterých se má přehled setřídit.",
          u"Zaškrtnite stĺpce, podľa ktorých sa má prehľad zotriediť.",
          u"Tick the columns by which the browse is to be sorted."}},
    TRow{u"hlpItemSort1",
         {u"Určení směru třídění", u"Určenie smeru triedenia", u"Sort direction"},
         {u"Šipkou u sloupce přepnete vzestupné a sestupné třídění.",
          u"Šípkou pri stĺpci prepnete vzostupné a zostupné triedenie.",
          u"The arrow next to a column switches between ascending and descending order."}},
    TRow{u"hlpItemSort2",
         {u"Setřídit", u"Zotriediť", u"Sort"},
         {u"Nechá server přehled setřídit a vrátí se k němu.", u"Nechá server prehľad zotriediť a vráti sa k nemu.",
          u"Has the server sort the browse and goes back to it."}},
    TRow{u"hlpItemSort3",
         {u"Smazat nastavení", u"Zmazať nastavenie", u"Clear settings"},
         {u"Zruší všechna zaškrtnutí a vrátí všechny směry na vzestupné.",
          u"Zruší všetky zaškrtnutia a vráti všetky smery na vzostupné.",
          u"Clears every tick and sets every direction back to ascending."}},
    // Choice list of the parameter editor.
    TRow{u"hlpSelect0", kFilterTitle,
         {u"Zapište text a v seznamu zůstanou jen položky, které ho obsahují.",
          u"Napíšte text a v zozname zostanú len položky, ktoré ho obsahujú.",
          u"Type some text and only the items that contain it stay in the list."}},
    TRow{u"hlpSelect1", kListTitle,
         {u"Ťuknutím položku vyberete a vrátíte se do editoru.", u"Ťuknutím položku vyberiete a vrátite sa do "
          u"editora.", u"Tap an item to choose it and go back to the editor."}},
};

} // namespace

// Maps a numeric language choice to a help language: 1 is Slovak, 2 is English, and any other
// value is Czech. For example, index 2 gives hlEnglish, while 0, -1 and 7 all give hlCzech, so
// even an out-of-range choice yields one of the three columns.
THelpLanguage HelpLanguageOfIndex(int AIndex)
{
    switch (AIndex) {
    case 1:
        return THelpLanguage::hlSlovak;
    case 2:
        return THelpLanguage::hlEnglish;
    // The default covers 0 as well as every unexpected value, so this function never returns a
    // language outside the table's columns.
    default:
        return THelpLanguage::hlCzech;
    }
}

// Returns the title and description of one bubble in one language, copied out of the literal views
// into QStrings. For example, HelpText(u"hlpGraph4", hlEnglish) gives "Zoom" and the sentence
// about switching between fit and full size. An unknown name such as "hlpGraph9" falls through to
// the value-initialized result below.
THelpText HelpText(QStringView ABubble, THelpLanguage ALanguage)
{
    // The enum value indexes the Texts column directly, so the language values must be 0, 1 and 2
    // in Czech, Slovak, English order. std::array's operator[] does not check the bound.
    const auto column = static_cast<std::size_t>(ALanguage);
    // A linear scan from the first row. For a table of a few dozen rows this needs no index built
    // at start.
    for (const TRow& row : kRows) {
        // QStringView equality is exact and case-sensitive, so "HlpBrowse0" would not match the
        // row hlpBrowse0.
        if (row.Bubble == ABubble)
            return {row.Title[column].toString(), row.Description[column].toString()};
    }
    // Reached when no row carries the name, for example a layer bubble added without texts. The
    // caller receives a value-initialized THelpText.
    return {};
}

// The word for yes in the given language, picked by the same column rule as the rows.
QString HelpYesText(THelpLanguage ALanguage)
{
    // A local constexpr triple in the same Czech, Slovak, English order as Texts. Being views on
    // literals, it costs nothing to build on each call.
    constexpr Texts yes = {u"Ano", u"Áno", u"Yes"};
    // The enum value picks the entry directly and must be 0 to 2, as in HelpText.
    return yes[static_cast<std::size_t>(ALanguage)].toString();
}

// Counterpart of HelpYesText, giving the word for no in the given language.
QString HelpNoText(THelpLanguage ALanguage)
{
    // Kept in the same column order as the yes triple, so one language value selects matching
    // answers from both.
    constexpr Texts no = {u"Ne", u"Nie", u"No"};
    // toString copies the view into a QString that the caller owns.
    return no[static_cast<std::size_t>(ALanguage)].toString();
}
