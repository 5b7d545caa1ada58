/*
 * Drives the real main window through ShellFixture to check that picking an interface language in
 * the cmbDefaultLanguage combo re-texts labels, the loading panel, the menu button's tooltip,
 * combo items, screen tabs and the question, prompt and message boxes. Each test starts a fresh
 * shell, changes the combo's index, and compares what the controls show against rows of the
 * matching BuiltInTexts table, looked up by key with the helpers below. Index 1 selects the Slovak
 * table, 2 the English one, and any other index the Czech one. The dialog test pumps events
 * between steps because Qt re-texts its standard buttons only once the language change event is
 * delivered.
 */
#include "ShellFixture.h"

#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "screens/Dialogs.h"
#include "screens/TAppSettings.h"
#include "storage/BuiltInTexts.h"
#include "storage/TDictionaryTALNLang.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The interface language: one choice re-texts every control at once.
class TestScreenTexts final : public QObject
{
    Q_OBJECT

private slots:
    void switchingLanguageRetextsEverything_data();
    void switchingLanguageRetextsEverything();
    void screensRetextTheirOwnControls();
    void questionsSpeakTheInterfaceLanguage_data();
    void questionsSpeakTheInterfaceLanguage();
};

namespace {

// Scans the table and returns the text of the first row whose key matches. An unknown key yields
// an empty string, so a comparison against a missing key passes only when the control is empty
// too.
QString builtIn(const BuiltInTexts::Table& table, QStringView key)
{
    for (const BuiltInTexts::Row& row : table) {
        if (row.key == key)
            return row.text.toString();
    }
    return {};
}

// Takes the list by value and sorts the copy, so button texts compare equal whatever order the
// button box lays them out in.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// Finds the widget by object name anywhere under the form and reads its generic "text" property,
// so labels and buttons are handled alike.
QString textOf(const TFormMain& form, const QString& control)
{
    return form.findChild<QWidget*>(control)->property("text").toString();
}

} // namespace

// The language column is the combo index. The menu hint is written out literally rather than taken
// from a table, so it checks the tooltip independently of the tables.
void TestScreenTexts::switchingLanguageRetextsEverything_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("menuHint");
    QTest::newRow("Slovak") << 1 << u"Hlavná ponuka"_s;
    QTest::newRow("English") << 2 << u"Main menu"_s;
    QTest::newRow("German shows Czech") << 3 << u"Hlavní nabídka"_s;
}

void TestScreenTexts::switchingLanguageRetextsEverything()
{
    QFETCH(int, language);
    QFETCH(QString, menuHint);
    // Index 3 matches neither test and falls to the Czech table, which agrees with the row
    // expecting the Czech menu hint.
    const BuiltInTexts::Table& table = language == 1   ? BuiltInTexts::Slovak()
                                       : language == 2 ? BuiltInTexts::English()
                                                       : BuiltInTexts::Czech();
    ShellFixture shell;
    TFormMain& form = shell.start();
    // The start state shows the Czech label, so the comparisons after the change show that a
    // change actually happened.
    QCOMPARE(textOf(form, u"lbiAppSettings3"_s), u"Jazyk rozhraní"_s);

    // The checks follow without processing any events, so the re-text must happen synchronously
    // when the index changes.
    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(language);

    // Each pair maps a control's object name to the dictionary key whose text it must show.
    const std::pair<QString, QStringView> controls[] = {
        {u"lbiAppSettings2"_s, u"xLensLabel2TabItemAppSettings"},
        {u"lbiAppSettings3"_s, u"xLensLabel3TabItemAppSettings"},
        {u"lbiAppSettings4"_s, u"xLensColorSchemeAppSettings"},
        {u"lbiAppSettings5"_s, u"xLensMaxBrowseItemsAppSettings"},
        {u"lbiAppSettings6"_s, u"xLensColumnWidthAppSettings"},
    };
    for (const auto& [control, key] : controls)
        QCOMPARE(textOf(form, control), builtIn(table, key));
    QCOMPARE(form.Loading().Panel()->Caption(), builtIn(table, u"xLensLabelLoading"));
    QCOMPARE(form.ButtonMenu()->toolTip(), menuHint);
    QComboBox* width = shell.choice(u"cmbColumnWidth"_s);
    QCOMPARE(width->itemText(0), builtIn(table, u"xLenscmbColumnWidthItem1"));
    QCOMPARE(width->itemText(1), builtIn(table, u"xLenscmbColumnWidthItem2"));
    // Refilling the width combo's items must leave its selection at the first item.
    QCOMPARE(width->currentIndex(), 0);
    // The language names keep the texts they were first filled with until the next start.
    QComboBox* languages = shell.choice(u"cmbDefaultLanguage"_s);
    QCOMPARE(languages->itemText(0), u"Český"_s);
    QCOMPARE(languages->itemText(2), u"English"_s);
    // The menu is built from the dictionary each time it opens.
    QVERIFY(shell.openMainMenu().contains(builtIn(table, u"xLensNastaveniAplikace")));

    // English also gets literal spot checks, so a wrong English table cannot pass just by matching
    // itself.
    if (language == 2) {
        QCOMPARE(textOf(form, u"lbiAppSettings2"_s), u"Number of columns"_s);
        QCOMPARE(form.Loading().Panel()->Caption(), u"Wait please..."_s);
    }
}

// The tab text is blanked and the landing combo moved to index 1 first, so the checks show that
// the tab is rewritten and the combo refilled without losing its selection. The item text is
// compared with the live dictionary rather than a built-in table.
void TestScreenTexts::screensRetextTheirOwnControls()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // A screen re-texts its own controls when the language changes: the profile screen's pages and lists.
    auto* tabs = form.Page(u"TabItemProfile")->findChild<QTabWidget*>(u"TabControlProfile"_s);
    QVERIFY(tabs);
    auto* userPage = tabs->findChild<QWidget*>(u"TabItemProfileUser"_s);
    QVERIFY(userPage);
    tabs->setTabText(tabs->indexOf(userPage), QString());
    auto* landing = form.Page(u"TabItemProfile")->findChild<QComboBox*>(u"cmbProfileLanding"_s);
    QVERIFY(landing);
    landing->setCurrentIndex(1);

    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(2);

    QCOMPARE(tabs->tabText(tabs->indexOf(userPage)), u"User"_s);
    QCOMPARE(landing->count(), 2);
    QCOMPARE(landing->currentIndex(), 1);
    QCOMPARE(landing->itemText(1), form.Dictionary().GetMessage(u"xLenscmbHomePageItem2"_s));
}

void TestScreenTexts::questionsSpeakTheInterfaceLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("lookIn"); // a label of Qt's own file picker
    // Index 0 is included here, unlike the first test, because the file picker label differs per
    // language even when the window starts in Czech.
    QTest::newRow("Czech") << 0 << u"Hledat v:"_s;
    QTest::newRow("Slovak") << 1 << u"Hľadať v:"_s;
    QTest::newRow("English") << 2 << u"Look in:"_s;
    QTest::newRow("German shows Czech") << 3 << u"Hledat v:"_s;
}

// Every question, prompt and message box speaks the interface language, buttons included, through the real window.
void TestScreenTexts::questionsSpeakTheInterfaceLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, lookIn);
    const BuiltInTexts::Table& table = language == 1   ? BuiltInTexts::Slovak()
                                       : language == 2 ? BuiltInTexts::English()
                                                       : BuiltInTexts::Czech();
    // Yes and No are looked up once and reused for both questions below.
    const QString yes = builtIn(table, u"xLensAno"), no = builtIn(table, u"xLensNe");
    ShellFixture shell;
    TFormMain& form = shell.start();
    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(language);
    QCoreApplication::processEvents(); // Qt re-texts its standard buttons after a language change
    // Collects the button texts of the first QDialogButtonBox under the dialog and sorts them, for
    // order-free comparison.
    const auto buttonTexts = [](QWidget* dialog) {
        QStringList out;
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            out << button->text();
        out.sort();
        return out;
    };

    // The sign-out question, from the main menu of a signed-in screen.
    form.SetActivePage(form.Page(u"TabItemAgendas"));
    // A non-empty session hash makes the window count as signed in, so the sign-out command asks
    // its question instead of only reporting.
    form.Session().SessionHash = u"h"_s;
    shell.openMainMenu();
    shell.tapMenuCommand(builtIn(table, u"xLensOdhlasit"));
    QMessageBox* question = shell.openBox(u"QuestionLogout"_s);
    QVERIFY(question);
    QCoreApplication::processEvents();
    QCOMPARE(question->text(), builtIn(table, u"xLensOdhlasitQ"));
    QCOMPARE(question->button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(question->button(QMessageBox::No)->text(), no);
    // Qt re-texts open dialogs when its translation changes; the dictionary's texts stay.
    form.Settings().SetValue(TAppSettings::Setting::DefaultLanguage, language == 2 ? 0 : 2);
    QCoreApplication::processEvents();
    // Yes must still show the dictionary's text after the setting has moved to another language.
    QCOMPARE(question->button(QMessageBox::Yes)->text(), yes);
    question->button(QMessageBox::No)->click();
    // Restores the chosen language so the remaining dialogs are checked in it.
    form.Settings().SetValue(TAppSettings::Setting::DefaultLanguage, language);
    QCoreApplication::processEvents();

    // The delete-profile question on the profile list.
    form.SetActivePage(form.Page(u"TabItemProfiles"));
    // The commands run directly rather than through the menu: edit mode first, then delete, which
    // opens the question.
    form.Context().Commands().Run(TMainMenuCommand::EditProfiles);
    form.Context().Commands().Run(TMainMenuCommand::ProfileDelete);
    question = shell.openBox(u"MessageDeleteProfile"_s);
    QVERIFY(question);
    QCOMPARE(buttonTexts(question), sorted({yes, no}));
    question->button(QMessageBox::No)->click();

    // A prompt, such as the record limit asks for.
    QInputDialog* prompt = Dialogs::AskText(form.Context(), u"t"_s, u"p"_s, u"PromptTest"_s, [](bool, const QString&) {});
    QCoreApplication::processEvents();
    QCOMPARE(buttonTexts(prompt), sorted({builtIn(table, u"xLensOK"), builtIn(table, u"xLensStorno")}));
    prompt->reject();

    // Message and error boxes.
    form.Context().ShowMessage(u"m"_s, u"MessageTest"_s);
    QCOMPARE(buttonTexts(shell.openBox(u"MessageTest"_s)), QStringList{builtIn(table, u"xLensOK")});
    // The error box uses its own OK key, xLensButtonErrorOk, distinct from the message box's
    // xLensOK.
    form.Requests().ShowError(u"e"_s);
    QCOMPARE(buttonTexts(shell.openBox(u"MessageError"_s)), QStringList{builtIn(table, u"xLensButtonErrorOk")});
    // Closes whatever boxes remain, so none is left open when the file picker is created.
    shell.closeBoxes();

    // Qt's own dialogs, such as its file picker, take Qt's translation of the interface language.
    QFileDialog picker(&form);
    // A native dialog would not use Qt's translation, so the test forces Qt's own picker to read
    // its label.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(picker.labelText(QFileDialog::LookIn), lookIn);
}

QTEST_MAIN(TestScreenTexts)
#include "tst_shell_texts.moc"
