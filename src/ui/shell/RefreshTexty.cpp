/*
 * Reapplies the interface texts. RefreshTexty can first switch the dictionary to the language of
 * an index. It then sets the loading caption, the menu button hint and each control in
 * textedControls found by name, either through its text property or through its tab title. It
 * refills the choice lists whose entries are texts, with signals blocked. It also fills and
 * selects the language list, and that selection can run cmbDefaultLanguageChange and, through it,
 * a nested RefreshTexty.
 */
#include "shell/TFormMain.h"

#include "shell/AppSettingsScreen.h"
#include "shell/HeaderBar.h"
#include "shell/ShellTexts.h"
#include "storage/DictionaryLanguage.h"
#include "storage/TDictionaryTALNLang.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct TextedControl
{
    QStringView control;
    QStringView key;
};

// Every control whose text follows the interface language, with its dictionary key. Controls of screens that
// are not built are skipped; a screen takes part by giving its control the name and a "text" property.
constexpr std::array textedControls{
    TextedControl{u"lbiAppSettings2", u"xLensLabel2TabItemAppSettings"},
    TextedControl{u"lbiAppSettings3", u"xLensLabel3TabItemAppSettings"},
    TextedControl{u"lbiAppSettings4", u"xLensColorSchemeAppSettings"},
    TextedControl{u"lbiAppSettings5", u"xLensMaxBrowseItemsAppSettings"},
    TextedControl{u"lbiAppSettings6", u"xLensColumnWidthAppSettings"},
    TextedControl{u"lbiProfileName", u"xLensNazevProfilu"},
    TextedControl{u"lbiProfileIcon", u"xLenslbghProfileIcon"},
    TextedControl{u"lbiProfileLanding", u"xLensLabelHomePageAppSettings"},
    TextedControl{u"lbiProfileColor", u"xLenslbghProfileIconAppearance"},
    TextedControl{u"lbiProfileDomain", u"xLensDomena"},
    TextedControl{u"lbiProfileUserName", u"xLensUzivatel"},
    TextedControl{u"lbiProfilePassword", u"xLensPassword"},
    TextedControl{u"lbiProfileHost", u"xLensAdresaServeru"},
    TextedControl{u"lbiProfilePort", u"xLensPort"},
    TextedControl{u"lbiProfileProtocol", u"xLensProtocol"},
    TextedControl{u"lbiProfileDatabase", u"xLensDatabase"},
    TextedControl{u"lbiProfileInfo", u"xLenslbiProfileInfo"},
    TextedControl{u"btnProfileCancel", u"xLensbtnProfileCancel"},
    TextedControl{u"btnProfileOk", u"xLensbtnProfileOk"},
    TextedControl{u"lbCU", u"xCelni_parametry"},
    TextedControl{u"lbDatumTPV", u"xLenslbDatumTPV"},
    TextedControl{u"lbIntrUnits", u"xUnitCisOrg"},
    TextedControl{u"lbKategorieKJ", u"txtKategorieJednani"},
    TextedControl{u"lbMaDatumPohl", u"xLenslbMaDatumPohl"},
    TextedControl{u"lbMzdObd", u"xLensMzdoveObdobi"},
    TextedControl{u"lbObdobi", u"xLensObdobi"},
    TextedControl{u"lbPokladna", u"xPokladna"},
    TextedControl{u"lbRadaUctenek", u"xRadaUctenek"},
    TextedControl{u"lbSbornik", u"xDruhUcDokladu"},
    TextedControl{u"lbSchranka", u"xSchranka"},
    TextedControl{u"lbSklad", u"xSklad"},
    TextedControl{u"TabItemProfileUser", u"xLensTabItemProfileUser"},
    TextedControl{u"TabItemProfileServer", u"xLensTabItemProfileServer"},
    TextedControl{u"TabItemProfileProfile", u"xLensTabItemProfileProfile"},
    TextedControl{u"lblVerze", u"xLensVerze"},
    TextedControl{u"btnOrderDone", u"xLensOK"},
    TextedControl{u"lblOrderHelp", u"xLensVyberStlpecSetrideni"},
    TextedControl{u"lblSelectHelp", u"xLensSelectHelp"},
    TextedControl{u"lbiRequestContact", u"xLensRequestContact"},
    TextedControl{u"lbiRequestType", u"xLensRequestType"},
    TextedControl{u"lbiRequestNote", u"xLensRequestNote"},
};

// A control takes its text through its "text" property; a page of a tab widget through its tab's title.
void setControlText(QWidget* control, const QString& text)
{
    // Any widget whose meta-object declares a text property, such as TSettingsRow or a QLabel,
    // takes the text directly.
    if (control->metaObject()->indexOfProperty("text") >= 0) {
        control->setProperty("text", text);
        return;
    }
    // A QTabWidget keeps its pages in an internal QStackedWidget, so the tab widget is the page's
    // grandparent; a page anywhere else is left unchanged.
    if (auto* stack = qobject_cast<QStackedWidget*>(control->parentWidget())) {
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            if (const int index = tabs->indexOf(control); index >= 0)
                tabs->setTabText(index, text);
        }
    }
}

// Keys are numbered from first to last inclusive, e.g. prefix p with 1 to 4 gives the texts of p1,
// p2, p3 and p4.
QStringList texts(const TFormMain& form, QStringView prefix, int first, int last)
{
    QStringList entries;
    for (int i = first; i <= last; ++i)
        entries << form.Text(prefix.toString() + QString::number(i));
    return entries;
}

// Empties a choice list and fills it again with new texts, keeping its selection; handlers do not run.
void refill(QComboBox* choice, const QStringList& entries, bool keepSelection = true)
{
    if (!choice)
        return;
    // With signals blocked, clearing and refilling run no change handler, so nothing is saved.
    const QSignalBlocker quiet(choice);
    const int index = choice->currentIndex();
    choice->clear();
    choice->addItems(entries);
    // An index past the new entries, or keepSelection false, leaves no selection; e.g. index 3 in
    // a two-entry list becomes -1.
    choice->setCurrentIndex(keepSelection && index < entries.size() ? index : -1);
}

} // namespace

void TFormMain::RefreshTexty(bool AUseLocalHlasky, int AcmbDefaultLanguageItemIndex)
{
    // When the flag is false the dictionary keeps its language and only the texts are reapplied.
    if (AUseLocalHlasky)
        m_dictionary->ChangeLanguageInDictionary(DictionaryLanguage::LetterForIndex(AcmbDefaultLanguageItemIndex));

    SetLoadingCaption(Text(u"xLensLabelLoading"_s));
    for (const TextedControl& entry : textedControls) {
        // findChild searches all descendants of the window, so a name alone finds a control on any
        // page, and the first match is used.
        if (auto* control = findChild<QWidget*>(entry.control.toString()))
            setControlText(control, Text(entry.key.toString()));
    }
    m_header->ButtonMenu()->setToolTip(Text(ShellTexts::MenuHint.toString()));

    refill(findChild<QComboBox*>(u"cmbProfileIcon"_s), texts(*this, u"xLenscmbProfilIconlbItem", 1, 4), false);
    QComboBox* language = m_appSettings->cmbDefaultLanguage();
    // The language names are loaded only while the list has no selection, so later calls keep the
    // names first loaded.
    if (language->currentIndex() < 0)
        refill(language, texts(*this, u"xLenscmbDefaultLanguagelbItem", 1, 4), false);
    // Selecting the language runs its change handler: the texts of that language are loaded and saved.
    if (language->currentIndex() != AcmbDefaultLanguageItemIndex && AcmbDefaultLanguageItemIndex >= 0
        && AcmbDefaultLanguageItemIndex < language->count())
        language->setCurrentIndex(AcmbDefaultLanguageItemIndex);
    refill(findChild<QComboBox*>(u"cmbProfileLanding"_s), texts(*this, u"xLenscmbHomePageItem", 1, 2));
    // The column width keeps its selection, and it saves only through activated.
    refill(m_appSettings->cmbColumnWidth(), texts(*this, u"xLenscmbColumnWidthItem", 1, 2));
    // These keys start at 0, so the list gets three entries.
    refill(findChild<QComboBox*>(u"cmbRequestType"_s), texts(*this, u"xLenscmbRequestDesc", 0, 2));
}
