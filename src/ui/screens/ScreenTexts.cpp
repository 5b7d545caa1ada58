/*
 * Holds the screens' own texts in a constant table, one row per key with three translations, and
 * answers lookups by a linear scan. ForLanguage finds the row whose key matches. It then takes the
 * column that DictionaryLanguage::ColumnForLetter names for the language letter.
 * TScreenContext::Text asks it only when the dictionary has no text for a key. Keys and texts are
 * string literals, so the views in the table stay valid for the whole run.
 */
#include "screens/ScreenTexts.h"

#include "storage/DictionaryLanguage.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The key is one of the ScreenTexts constants; the views point at literals with static storage,
// which lets the table be constexpr.
struct Row
{
    QStringView key;
    QStringView czech, slovak, english;
};

// Texts with %1 or %2 are filled by their callers. The first row with a matching key wins, so a
// repeated key would leave later rows unreachable.
constexpr std::array rows{
    Row{ScreenTexts::MenuHint, u"Hlavní nabídka", u"Hlavná ponuka", u"Main menu"},
    Row{ScreenTexts::NotAvailable, u"Tato funkce zatím není k dispozici.", u"Táto funkcia zatiaľ nie je k dispozícii.",
        u"This function is not available yet."},
    Row{ScreenTexts::GuideOpenFailed, u"Příručku na webu se nepodařilo otevřít: %1",
        u"Príručku na webe sa nepodarilo otvoriť: %1", u"The online manual could not be opened: %1"},
    Row{ScreenTexts::CancelCall, u"Zrušit", u"Zrušiť", u"Cancel"},
    Row{ScreenTexts::CallCancelled, u"Požadavek na server byl zrušen, jeho odpověď se nepoužije.",
        u"Požiadavka na server bola zrušená, jej odpoveď sa nepoužije.",
        u"The request to the server was cancelled; its answer will not be used."},
    Row{ScreenTexts::SettingsReset,
        u"Soubor s nastavením aplikace nešlo přečíst, proto platí výchozí nastavení: jazyk, volby i uložené "
        u"přihlášení je třeba nastavit znovu. Původní soubor byl uschován jako %1.",
        u"Súbor s nastaveniami aplikácie sa nedal prečítať, preto platia predvolené nastavenia: jazyk, voľby aj "
        u"uložené prihlásenie treba nastaviť znova. Pôvodný súbor bol odložený ako %1.",
        u"The application settings file could not be read, so the default settings apply: the language, the "
        u"choices and the saved sign-in have to be set again. The original file was kept as %1."},
    Row{ScreenTexts::SettingsResetNotKept,
        u"Soubor s nastavením aplikace nešlo přečíst, proto platí výchozí nastavení: jazyk, volby i uložené "
        u"přihlášení je třeba nastavit znovu. Původní soubor nešlo uschovat.",
        u"Súbor s nastaveniami aplikácie sa nedal prečítať, preto platia predvolené nastavenia: jazyk, voľby aj "
        u"uložené prihlásenie treba nastaviť znova. Pôvodný súbor sa nedal odložiť.",
        u"The application settings file could not be read, so the default settings apply: the language, the "
        u"choices and the saved sign-in have to be set again. The original file could not be kept aside."},
    Row{ScreenTexts::LinkOpenFailed, u"Odkaz se nepodařilo otevřít: %1", u"Odkaz sa nepodarilo otvoriť: %1",
        u"The link could not be opened: %1"},
    Row{ScreenTexts::FileOpenFailed, u"Soubor se nepodařilo otevřít: %1", u"Súbor sa nepodarilo otvoriť: %1",
        u"The file could not be opened: %1"},
    Row{ScreenTexts::FileWriteFailed, u"Soubor %1 se nepodařilo uložit: %2", u"Súbor %1 sa nepodarilo uložiť: %2",
        u"The file %1 could not be saved: %2"},
    Row{ScreenTexts::ShareQuestion, u"Soubor %1 je připraven. Chcete ho uložit, nebo otevřít?",
        u"Súbor %1 je pripravený. Chcete ho uložiť, alebo otvoriť?", u"The file %1 is ready. Save it or open it?"},
    Row{ScreenTexts::ShareSave, u"Uložit jako…", u"Uložiť ako…", u"Save as…"},
    Row{ScreenTexts::ShareOpen, u"Otevřít", u"Otvoriť", u"Open"},
    Row{ScreenTexts::PictureUnreadable, u"Obrázek v poli %1 se nepodařilo načíst.",
        u"Obrázok v poli %1 sa nepodarilo načítať.", u"The picture in the field %1 could not be read."},
    Row{ScreenTexts::DocumentUnreadable, u"Dokument se nepodařilo zobrazit; lze ho sdílet tlačítkem vpravo.",
        u"Dokument sa nepodarilo zobraziť; dá sa zdieľať tlačidlom vpravo.",
        u"The document could not be shown; the button on the right shares it."},
};

} // namespace

namespace ScreenTexts {

// Example: key CancelCall with letter "S" finds its row, ColumnForLetter gives Slovak and "Zrušiť"
// is returned; with "E" the result is "Cancel".
QString ForLanguage(QStringView key, const QString& letter)
{
    for (const Row& row : rows) {
        // QStringView compares contents, not addresses, so a key that TScreenContext::Text passes
        // from a run-time QString still matches its constant.
        if (row.key != key)
            continue;
        switch (DictionaryLanguage::ColumnForLetter(letter)) {
        case DictionaryLanguage::Column::Slovak:
            return row.slovak.toString();
        case DictionaryLanguage::Column::English:
            return row.english.toString();
        case DictionaryLanguage::Column::Czech:
            return row.czech.toString();
        }
    }
    // An unknown or empty key gives the empty text, which Text hands back unchanged.
    return {};
}

} // namespace ScreenTexts
