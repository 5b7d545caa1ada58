/*
 * Holds the help overlays of the sign-in screens as plain data. Each function builds and returns a
 * new vector of layer definitions, and a screen hands that vector back from its HelpLayers
 * override, as TDatabasesScreen and TAgendasScreen do with Databases and Agendas. A layer has an
 * object name, a tab item name that is empty for single-page screens, and a list of bubbles. Each
 * bubble names the control it points at by its object name, so renaming a widget means renaming it
 * here as well.
 */
#include "signin/SignInHelp.h"

namespace SignInHelp {

namespace {
using P = TTALNHelpPosition;
} // namespace

// The profile list has one layer with four bubbles, numbered 0, 1, 2 and 4. A bubble gives, in
// order, its number, a flag, an anchor corner from TTALNHelpPosition (aliased as P), the control's
// object name, a placement, a second pair of numbers, a title and a text. The placement is either
// the HelpBelow or HelpAbove constant or a pair of numbers. The title and the text are each three
// strings, in Czech, Slovak and English order.
std::vector<THelpLayerDef> Profiles()
{
    // Every layer in this file has exactly one bubble with the flag set. Here it is bubble 2, and
    // bubble 4 follows it. Bubbles 1 and 2 point at the same lbProfiles control and differ only in
    // their pairs, {0.25, 0.12} and {0.3, 0.8}, each of which repeats in both pair slots.
    return {
        {u"layProfilesHelp", {},
         {
            {0, false, P::TopRight, u"ButtonMenu", HelpBelow, {0.95, 0.0},
             {u"Hlavní nabídka", u"Hlavná ponuka", u"Main menu"},
             {u"Nápověda se zobrazí po prvním startu programu. Znovu jí lze vyvolat položkou v hlavní "
              u"nabídce.",
              u"Nápoveda sa zobrazí po prvom spustení programu. Znova ju môžete vyvolať položkou v hlavnej "
              u"ponuke.",
              u"Help is shown after the first start of the program. You can call it up again with an entry "
              u"in the main menu."}},
            {1, false, P::TopLeft, u"lbProfiles", {0.25, 0.12}, {0.25, 0.12},
             {u"Připojovací profily", u"Pripojovacie profily", u"Connection profiles"},
             {u"Definují připojovací parametry k Korvexu - adresu, přihlašovací jméno, heslo a vzhled "
              u"dlaždice. Ťuknutím se k serveru připojíte.",
              u"Definujú parametre pripojenia ku Korvexu - adresu, prihlasovacie meno, heslo a vzhľad "
              u"dlaždice. Ťuknutím sa pripojíte k serveru.",
              u"They define how to connect to Korvex - the address, sign-in name, password and the look of "
              u"the tile. Tap one to connect to the server."}},
            {2, true, P::BottomLeft, u"lbProfiles", {0.3, 0.8}, {0.3, 0.8},
             {u"Správa profilů", u"Správa profilov", u"Profile management"},
             {u"Zde se objeví po použití volby Profily-Spravovat v Hlavní nabídce tlačítka pro správu "
              u"profilů. Režim správy profilů a výběr profilu aktivujte dlouhým stiskem, nebo pravým "
              u"tlačítkem myši na profilu.",
              u"Tu sa po použití voľby Profily-Spravovať v Hlavnej ponuke objavia tlačidlá na správu "
              u"profilov. Režim správy profilov a výber profilu aktivujete dlhým stlačením alebo pravým "
              u"tlačidlom myši na profile.",
              u"After you choose Profiles-Manager in the main menu, the buttons for managing profiles "
              u"appear here. Start profile management and pick a profile with a long press or the right "
              u"mouse button on it."}},
            {4, false, P::TopRight, u"btnNotification", HelpBelow, {0.8, 0.0},
             {u"Notifikace", u"Notifikácie", u"Notifications"},
             {u"Zde se zobrazí upozornění, která vám poslal server.",
              u"Tu sa zobrazia upozornenia, ktoré vám poslal server.",
              u"Notifications the server sent you appear here."}},
         }},
    };
}

// The profile editor's bubbles hang below the fields they explain (the fields carry the names).
std::vector<THelpLayerDef> Profile()
{
    // There are three layers, one for each tab item of the editor, and the tab item name ties each
    // layer to its page. Bubble numbers restart at 0 in each layer. Within a tab the second pairs
    // step down the page: 0.02, 0.08, 0.14 and 0.2 on the profile tab, for example. Save is the
    // exception, anchored BottomRight with HelpAbove and {0.85, 1.0}. In each of these three
    // layers the flagged bubble is the last one.
    return {
        {u"layProfileProfileHelp", u"TabItemProfileProfile",
         {
            {0, false, P::TopLeft, u"edtProfileName", HelpBelow, {0.3, 0.02},
             {u"Název profilu", u"Názov profilu", u"Profile name"},
             {u"Pod tímto názvem se profil ukáže na své dlaždici.",
              u"Pod týmto názvom sa profil ukáže na svojej dlaždici.",
              u"The profile is shown under this name on its tile."}},
            {1, false, P::TopLeft, u"cmbProfileIcon", HelpBelow, {0.3, 0.08},
             {u"Ikona", u"Ikona", u"Icon"},
             {u"Obrázek na dlaždici profilu.",
              u"Obrázok na dlaždici profilu.",
              u"The picture on the profile's tile."}},
            {2, false, P::TopLeft, u"cmbProfileLanding", HelpBelow, {0.3, 0.14},
             {u"Vstupní stránka", u"Vstupná stránka", u"Entry page"},
             {u"Co se otevře po přihlášení: agendy, nebo dataskopy.",
              u"Čo sa otvorí po prihlásení: agendy, alebo dataskopy.",
              u"What opens after you sign in: the agendas or the datascopes."}},
            {3, false, P::TopLeft, u"clbProfile", HelpBelow, {0.3, 0.2},
             {u"Barva dlaždice", u"Farba dlaždice", u"Tile colour"},
             {u"Barva dlaždice profilu.", u"Farba dlaždice profilu.", u"The colour of the profile's tile."}},
            {4, true, P::BottomRight, u"btnProfileOk", HelpAbove, {0.85, 1.0},
             {u"Uložit", u"Uložiť", u"Save"},
             {u"Uloží profil. Tlačítkem Zpět úpravy zahodíte.",
              u"Uloží profil. Tlačidlom Späť úpravy zahodíte.",
              u"Saves the profile. Back throws the changes away."}},
         }},
        {u"layProfileUserHelp", u"TabItemProfileUser",
         {
            {0, false, P::TopLeft, u"edtProfileDomain", HelpBelow, {0.3, 0.34},
             {u"Doména", u"Doména", u"Domain"},
             {u"Doména uživatele, pokud ji server vyžaduje.",
              u"Doména používateľa, ak ju server vyžaduje.",
              u"The user's domain, if the server needs one."}},
            {1, false, P::TopLeft, u"edtProfileUserName", HelpBelow, {0.3, 0.4},
             {u"Uživatelské jméno", u"Používateľské meno", u"User name"},
             {u"Jméno, kterým se přihlašujete do Korvexu.",
              u"Meno, ktorým sa prihlasujete do Korvexu.",
              u"The name you sign in to Korvex with."}},
            {2, true, P::TopLeft, u"edtProfilePassword", HelpBelow, {0.3, 0.46},
             {u"Heslo", u"Heslo", u"Password"},
             {u"Heslo k uživatelskému jménu.",
              u"Heslo k používateľskému menu.",
              u"The password for the user name."}},
         }},
        {u"layProfileServerHelp", u"TabItemProfileServer",
         {
            {0, false, P::TopLeft, u"edtProfileHost", HelpBelow, {0.3, 0.64},
             {u"Adresa serveru", u"Adresa servera", u"Server address"},
             {u"Název nebo IP adresa počítače, na kterém běží Korvex.",
              u"Názov alebo IP adresa počítača, na ktorom beží Korvex.",
              u"The name or IP address of the computer Korvex runs on."}},
            {1, false, P::TopLeft, u"edtProfilePort", HelpBelow, {0.3, 0.68},
             {u"Port", u"Port", u"Port"},
             {u"Číslo portu, na kterém Korvex přijímá spojení.",
              u"Číslo portu, na ktorom Korvex prijíma spojenia.",
              u"The port number on which Korvex takes connections."}},
            {2, false, P::TopLeft, u"cboProfileProtocol", HelpBelow, {0.3, 0.72},
             {u"Protokol", u"Protokol", u"Protocol"},
             {u"Způsob komunikace se serverem: REST přes HTTP nebo HTTPS, nebo DataSnap.",
              u"Spôsob komunikácie so serverom: REST cez HTTP alebo HTTPS, alebo DataSnap.",
              u"How the client talks to the server: REST over HTTP or HTTPS, or DataSnap."}},
            {3, true, P::TopLeft, u"edtProfileDatabase", HelpBelow, {0.3, 0.76},
             {u"Databáze", u"Databáza", u"Database"},
             {u"Databáze, která se po přihlášení rovnou otevře. Když pole necháte prázdné, vyberete si ze "
              u"seznamu databází serveru.",
              u"Databáza, ktorá sa po prihlásení hneď otvorí. Keď pole necháte prázdne, vyberiete si zo "
              u"zoznamu databáz servera.",
              u"The database that opens straight after signing in. Leave it empty to choose from the "
              u"server's list of databases."}},
         }},
    };
}

// The databases screen is a single page of tiles, so it has one layer with no tab item. Its only
// bubble is the flagged one. It points at lbDatabases, the list name that TDatabasesScreen passes
// to TTileScreen.
std::vector<THelpLayerDef> Databases()
{
    return {
        {u"layDatabasesHelp", {},
         {
            {0, true, P::TopLeft, u"lbDatabases", {0.25, 0.12}, {0.25, 0.12},
             {u"Databáze", u"Databázy", u"Databases"},
             {u"Databáze (firmy), které vám server nabízí. Ťuknutím na dlaždici databázi otevřete.",
              u"Databázy (firmy), ktoré vám server ponúka. Ťuknutím na dlaždicu databázu otvoríte.",
              u"The databases (companies) the server offers you. Tap a tile to open its database."}},
         }},
    };
}

// Bubble 0 sits on ButtonBack. Its text says that Back on the agenda list right after signing in
// signs out, which is what TLogin::BackAboveProfiles does. Bubble 1 covers lbAgendas, the list
// name that TAgendasScreen passes to TTileScreen.
std::vector<THelpLayerDef> Agendas()
{
    // The lbAgendas bubble uses the literal pair {0.25, 0.35} in both slots instead of HelpBelow,
    // as the database list and profile list bubbles do with their own pairs.
    return {
        {u"layAgendasHelp", {},
         {
            {0, false, P::TopLeft, u"ButtonBack", HelpBelow, {0.05, 0.0},
             {u"Zpět", u"Späť", u"Back"},
             {u"Vrátí vás na předchozí obrazovku. Ze seznamu agend hned po přihlášení vás odhlásí.",
              u"Vráti vás na predchádzajúcu obrazovku. Zo zoznamu agend hneď po prihlásení vás odhlási.",
              u"Takes you back to the previous screen. On the agenda list right after signing in, it signs "
              u"you out."}},
            {1, true, P::TopLeft, u"lbAgendas", {0.25, 0.35}, {0.25, 0.35},
             {u"Agendy", u"Agendy", u"Agendas"},
             {u"Agendy, které máte v databázi k dispozici. Ťuknutím na dlaždici otevřete přehled agendy "
              u"nebo její dataskopy.",
              u"Agendy, ktoré máte v databáze k dispozícii. Ťuknutím na dlaždicu otvoríte prehľad agendy "
              u"alebo jej dataskopy.",
              u"The agendas available to you in this database. Tap a tile to open the agenda's browse or "
              u"its datascopes."}},
         }},
    };
}

} // namespace SignInHelp
