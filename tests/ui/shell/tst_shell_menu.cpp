/*
 * Opens the main menu and the browse and detail action drawers in a ShellFixture window and checks
 * which entries each screen lists, where tapping one leads, and which commands refuse without a
 * session. Entries are compared as the Czech texts defined in the anonymous namespace, in menu
 * order. Signed-in state is posed by writing SessionHash, LoginDatabase or MenuAction on the
 * form's session directly. About's server call goes to a CannedTransport that answers with a
 * prepared error and records each method called, and the guide test routes https links to
 * openGuide, which keeps the URL in m_openedUrl.
 */
#include "CannedTransport.h"
#include "SignedInWindow.h"
#include "ShellFixture.h"

#include "appsettings/TAppSettingsScreen.h"
#include "protocol/ResultTable.h"
#include "protocol/ResultTypes.h"
#include "signin/TProfilesScreen.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

// The main menu and the action drawers: which entries each screen offers and where they lead.
class TestShellMenu final : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices::setUrlHandler calls this by name with one QUrl, so it must stay a public
    // slot with this name and signature.
    void openGuide(const QUrl& url) { m_openedUrl = url; }

private slots:
    void entriesByScreen_data();
    void entriesByScreen();
    void checkedProfileOffersProfileCommands();
    void actionMenus_data();
    void actionMenus();
    void applicationSettingsHideLanguageAfterSignIn_data();
    void applicationSettingsHideLanguageAfterSignIn();
    void aboutAsksTheServerOnlyAfterSignIn_data();
    void aboutAsksTheServerOnlyAfterSignIn();
    void logoutWithoutSessionSaysSo();
    void sessionCommandsWithoutSessionSaySo_data();
    void sessionCommandsWithoutSessionSaySo();
    void changeDatabaseReturnsToTheDatabaseList();
    void guideOpensInTheSystemHandler();
    void logoStripClosesTheDrawer();

private:
    // Last URL handed to openGuide; empty until the guide command runs.
    QUrl m_openedUrl;
};

namespace {

// Menu texts as the Czech interface shows them on a first start; the expected lists are built from
// these.
const QString Profiles = u"Profily"_s, Manage = u"Spravovat"_s, Config = u"Konfigurace"_s,
              SysVars = u"Systémové proměnné"_s, AppSetup = u"Nastavení aplikace"_s, System = u"Systém"_s,
              OtherCompany = u"Jiná firma"_s, Logout = u"Odhlásit"_s, Help = u"Nápověda"_s,
              ShowHelp = u"Zobrazit nápovědu"_s, Guide = u"Příručka na Webu"_s, About = u"O TARVIK Birch"_s;

QWidget* page(const TFormMain& form, const QString& name)
{
    return form.TabControl()->findChild<QWidget*>(name);
}

// Builds a one-column string table named Description with one row per text, in order, as the
// action list the drawers read; an empty list gives a table with zero rows, which is not the same
// as no table at all.
std::shared_ptr<ResultTable> actions(const QStringList& descriptions)
{
    ResultField description;
    description.name = u"Description"_s;
    description.dataType = TFieldType::ftString;
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{description});
    for (const QString& text : descriptions) {
        table->appendRow();
        // The row just appended is the last one, at index RecordCount() - 1.
        table->setValue(table->RecordCount() - 1, 0, FieldValue(text));
    }
    return table;
}

} // namespace

void TestShellMenu::entriesByScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("entries");
    // Profiles and Manage appear only on the profile list, SysVars and OtherCompany only on the
    // agendas and about screens, and ShowHelp on every screen but about.
    QTest::newRow("profiles") << u"TabItemProfiles"_s
                              << QStringList{Profiles, Manage, Config, AppSetup, System, Logout,
                                             Help, ShowHelp, Guide, About};
    QTest::newRow("databases") << u"TabItemDatabases"_s
                               << QStringList{Config, AppSetup, System, Logout, Help, ShowHelp, Guide, About};
    QTest::newRow("agendas") << u"TabItemAgendas"_s
                             << QStringList{Config, SysVars, AppSetup, System, OtherCompany, Logout,
                                            Help, ShowHelp, Guide, About};
    // These three screens share one list; the row name is the screen's object name.
    for (const QString& screen : {u"TabItemBrowse"_s, u"TabItemItemDetail"_s, u"TabItemEditor"_s})
        QTest::newRow(qPrintable(screen))
            << screen << QStringList{Config, AppSetup, System, Logout, Help, ShowHelp, Guide, About};
    QTest::newRow("about, no help bubbles")
        << u"TabItemAbout"_s
        << QStringList{Config, SysVars, AppSetup, System, OtherCompany, Logout, Help, Guide, About};
}

void TestShellMenu::entriesByScreen()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, entries);
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.SetActivePage(page(form, screen));
    QCOMPARE(shell.openMainMenu(), entries);
    // The drawer must stay open after the entries are read, so opening it is checked too.
    QVERIFY(form.TarvikMenu()->isOpen());
}

void TestShellMenu::checkedProfileOffersProfileCommands()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // Checking the first profile tile swaps Manage for five profile commands right after Profiles;
    // tapping Oprava opens the profile editor and closes the menu.
    form.findChild<TProfilesScreen*>()->CheckTile(0);
    const QStringList entries = shell.openMainMenu();
    QCOMPARE(entries.mid(0, 5), (QStringList{Profiles, u"Oprava"_s, u"Zrušit"_s, u"Přesun nahoru"_s, u"Přesun dolů"_s}));
    QVERIFY(!entries.contains(Manage));
    shell.tapMenuCommand(u"Oprava"_s);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfile"));
    QVERIFY(!form.TarvikMenu()->isOpen());
}

void TestShellMenu::actionMenus_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("noList");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("entries");
    // noList leaves MenuAction as the start set it, while the next row sets an empty table; both
    // must give an empty drawer, and the "Akce" heading appears only with at least one action.
    QTest::newRow("browse, no action list") << false << true << QStringList{} << QStringList{};
    QTest::newRow("browse, empty action list") << false << false << QStringList{} << QStringList{};
    QTest::newRow("browse, two actions") << false << false << QStringList{u"Schválit"_s, u"Zamítnout"_s}
                                         << QStringList{u"Akce"_s, u"Schválit"_s, u"Zamítnout"_s};
    QTest::newRow("detail, one action") << true << false << QStringList{u"Tisk"_s}
                                        << QStringList{u"Akce"_s, u"Tisk"_s};
}

void TestShellMenu::actionMenus()
{
    QFETCH(bool, detail);
    QFETCH(bool, noList);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, entries);
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.SetActivePage(form.Page(detail ? u"TabItemItemDetail" : u"TabItemBrowse"));
    if (!noList)
        form.Session().MenuAction = actions(descriptions);
    auto* drawer = form.findChild<TSlideDrawer*>(detail ? u"ItemDetailMenu"_s : u"BrowseMenu"_s);
    auto* list = form.findChild<TListBoxTALNMenu*>(detail ? u"lbDetailMenu"_s : u"lbBrowseMenu"_s);
    QVERIFY(drawer && list);
    QList<int> tags;
    // Records the tag of each clicked entry; the check at the end expects the last of N actions to
    // carry tag N, e.g. clicking "Zamítnout", the second of two, records 2.
    list->handlers().OnActionClick = [&tags](QListWidgetItem* entry) {
        tags << entry->data(TListBoxTALNMenu::TagRole).toInt();
    };
    // With no animation ShowMaster opens the drawer at once, so the entries can be read and
    // clicked without waiting.
    drawer->setAnimationDuration(0);
    drawer->ShowMaster();
    QCOMPARE(list->EntryTexts(), entries);
    if (descriptions.isEmpty())
        return;
    // Only the actions: none of the main menu's commands.
    QVERIFY(!list->EntryTexts().contains(Logout));
    const QString last = descriptions.constLast();
    // The click goes to the viewport at the centre of the entry's rectangle, as a QListWidget
    // receives mouse events on its viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->FindCommand(last)).center());
    QCOMPARE(tags, QList<int>{int(descriptions.size())});
}

void TestShellMenu::applicationSettingsHideLanguageAfterSignIn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("languageShown");
    // The language row is offered before sign-in, on the profile and database lists, and hidden
    // from the agendas on.
    QTest::newRow("profiles") << u"TabItemProfiles"_s << true;
    QTest::newRow("databases") << u"TabItemDatabases"_s << true;
    QTest::newRow("agendas") << u"TabItemAgendas"_s << false;
    QTest::newRow("browse") << u"TabItemBrowse"_s << false;
}

void TestShellMenu::applicationSettingsHideLanguageAfterSignIn()
{
    QFETCH(QString, from);
    QFETCH(bool, languageShown);
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.Session().LoginProfile = u"Demo"_s;
    form.SetActivePage(page(form, from));
    shell.openMainMenu();
    shell.tapMenuCommand(AppSetup);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemAppSettings"));
    QVERIFY(!form.TarvikMenu()->isOpen());
    // LoginProfile was set, so the header shows the settings name and then the profile.
    QCOMPARE(form.lblProfile()->text(), u"Nastavení aplikace • Demo"_s);
    QCOMPARE(form.findChild<TAppSettingsScreen*>()->lbiAppSettings3()->isVisible(), languageShown);
    // isVisibleTo the row judges the combo within its row, apart from the row's own visibility
    // checked above, so both must follow the rule.
    QCOMPARE(form.findChild<TAppSettingsScreen*>()->cmbDefaultLanguage()->isVisibleTo(form.findChild<TAppSettingsScreen*>()->lbiAppSettings3()),
             languageShown);
    QVERIFY(form.ButtonBack()->isVisible());
}

void TestShellMenu::aboutAsksTheServerOnlyAfterSignIn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("requests");
    // Before sign-in About only shows local facts; from the agendas it asks the server once.
    QTest::newRow("profiles") << u"TabItemProfiles"_s << 0;
    QTest::newRow("application settings") << u"TabItemAppSettings"_s << 0;
    QTest::newRow("agendas") << u"TabItemAgendas"_s << 1;
}

void TestShellMenu::aboutAsksTheServerOnlyAfterSignIn()
{
    QFETCH(QString, from);
    QFETCH(int, requests);
    ShellFixture shell;
    TFormMain& form = shell.start();
    auto transport = std::make_shared<CannedTransport>();
    // The REST transport is replaced by the canned one, so the host and port set here are never
    // contacted.
    form.Session().Connection().setTransport(TTALNLoginProtocol::tlpRest, transport);
    form.Session().LoginProtocol = TTALNLoginProtocol::tlpRest;
    form.Session().LoginHTTP = u"HTTP"_s;
    form.Session().LoginHost = u"127.0.0.1"_s;
    form.Session().LoginPort = u"1"_s;
    form.Session().UseLoginEndpoint();
    TTarvikResultStream refused;
    refused.IsError = true;
    refused.ErrorMessage = u"Bez spojení"_s;
    // The answer wraps one serialised error stream in a result array, so a request made by About
    // ends in MessageError and none made leaves no box.
    transport->Answer(u"About"_s, "{\"result\":[" + QByteArray::fromStdString(refused.ToJSON()) + "]}");
    form.SetActivePage(page(form, from));
    shell.openMainMenu();
    shell.tapMenuCommand(About);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemAbout"));
    // QTRY because the About request runs as a background job; settle then waits for the jobs to
    // end before the box is checked.
    QTRY_COMPARE(int(transport->Methods().count(u"About"_s)), requests);
    SignedInWindow::settle();
    QCOMPARE(bool(shell.openBox(u"MessageError"_s)), requests == 1);
}

void TestShellMenu::logoutWithoutSessionSaysSo()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    shell.openMainMenu();
    shell.tapMenuCommand(Logout);
    // Without a SessionHash, Logout only tells that nobody is signed in, in a window-modal
    // message; with any non-empty hash on the agendas it asks the sign-out question instead.
    QMessageBox* box = shell.openBox(u"MessageLogoutUnavailable"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Nejste přihlášen."_s);
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    box->close();

    form.SetActivePage(form.Page(u"TabItemAgendas"));
    form.Session().SessionHash = u"h"_s;
    shell.openMainMenu();
    shell.tapMenuCommand(Logout);
    QVERIFY(shell.openBox(u"QuestionLogout"_s));
    QVERIFY(!shell.openBox(u"MessageLogoutUnavailable"_s));
}

void TestShellMenu::sessionCommandsWithoutSessionSaySo_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("command");
    // Six rows: each of the two screens with each of the three session commands.
    for (const QString& screen : {AppSetup, About}) {
        for (const QString& command : {SysVars, OtherCompany, Logout})
            QTest::newRow(qPrintable(screen + u", "_s + command)) << screen << command;
    }
}

// Opened from the profile list before signing in, the settings and about screens offer the session's commands as
// everywhere else; without a session each only says that nobody is signed in.
void TestShellMenu::sessionCommandsWithoutSessionSaySo()
{
    QFETCH(QString, screen);
    QFETCH(QString, command);
    ShellFixture shell;
    TFormMain& form = shell.start();
    shell.openMainMenu();
    // The screen is opened from the profile list by its menu entry, whose text the row carries.
    shell.tapMenuCommand(screen);
    QWidget* const opened = form.ActivePage();
    QVERIFY(opened != form.Page(u"TabItemProfiles"));
    QVERIFY(shell.openMainMenu().contains(command));
    shell.tapMenuCommand(command);
    QMessageBox* box = shell.openBox(u"MessageLogoutUnavailable"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Nejste přihlášen."_s);
    // The refusal leaves the user on the screen it was raised from.
    QCOMPARE(form.ActivePage(), opened);
    QVERIFY(!shell.openBox(u"MessageNotAvailable"_s));
    QVERIFY(!shell.openBox(u"QuestionLogout"_s));
}

void TestShellMenu::changeDatabaseReturnsToTheDatabaseList()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.Session().SessionHash = u"h"_s; // signed in
    QWidget* databases = form.Page(u"TabItemDatabases");
    for (const QStringView screen : {u"TabItemDatabases", u"TabItemAgendas", u"TabItemDatascope"})
        form.SetActivePage(form.Page(screen));
    shell.openMainMenu();
    // OtherCompany drops the agendas and datascope and returns to the database list, leaving only
    // the profile list below it.
    shell.tapMenuCommand(OtherCompany);
    QCOMPARE(form.ActivePage(), databases);
    QCOMPARE(form.Stack(), (QList<QWidget*>{form.Page(u"TabItemProfiles"), databases}));

    // A profile bound to one database has no other to go to.
    form.Session().LoginDatabase = u"DEMO"_s;
    form.SetActivePage(form.Page(u"TabItemAgendas"));
    shell.openMainMenu();
    shell.tapMenuCommand(OtherCompany);
    // With LoginDatabase set the command does nothing, and the agendas stay active.
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemAgendas"));
}

void TestShellMenu::guideOpensInTheSystemHandler()
{
    // Routes https links to openGuide; the handler is removed before any check, so a failed
    // QCOMPARE, which returns at once, cannot leave it registered.
    QDesktopServices::setUrlHandler(u"https"_s, this, "openGuide");
    ShellFixture shell;
    shell.start();
    shell.openMainMenu();
    shell.tapMenuCommand(Guide);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QCOMPARE(m_openedUrl.scheme(), u"https"_s);
    // Only the scheme and path are checked, not the host.
    QCOMPARE(m_openedUrl.path(), u"/birch/doc/cs/Tarvik_Lens"_s);
}

void TestShellMenu::logoStripClosesTheDrawer()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    shell.openMainMenu();
    QWidget* strip = form.TarvikMenu()->findChild<QWidget*>(u"MenuLogo"_s);
    QVERIFY(strip);
    // The logo strip is 50 high and the drawer 250 wide.
    QCOMPARE(strip->height(), 50);
    QCOMPARE(form.TarvikMenu()->width(), 250);
    QTest::mouseClick(strip, Qt::LeftButton);
    // A tap on the strip marks the drawer closed at once; it hides only when its closing ends,
    // hence QTRY.
    QVERIFY(!form.TarvikMenu()->isOpen());
    QTRY_VERIFY(!form.TarvikMenu()->isVisible());
}

QTEST_MAIN(TestShellMenu)
#include "tst_shell_menu.moc"
