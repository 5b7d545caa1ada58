/*
 * Drives the main window built by ShellFixture through screen changes to check the Back button's
 * rules, the header label made from the session's profile, datascope and browse names, and where
 * the logo glyph sits below a tile list. Each test case makes its own ShellFixture, so neither the
 * page history nor session fields carry over between data rows. backRule and header seed session
 * fields and push screens with SetActivePage before acting, then read back the active page, the
 * page stack, the header label and any message box open under a known object name. logoFit skips
 * the window and calls the layout's logo update on a bare host widget.
 */
#include "ShellFixture.h"

#include "protocol/ResultTable.h"
#include "tiles/TTileScreen.h"
#include "widgets/LogoGlyph.h"
#include "widgets/TileListView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The screen history with the Back rule, the header text and the logo below the tiles.
class TestShellFlow final : public QObject
{
    Q_OBJECT

private slots:
    void backRule_data();
    void backRule();
    void backButtonFollowsTheScreen();
    void header_data();
    void header();
    void logoFit_data();
    void logoFit();
    void logoOnTheEmptyProfileList();
};

namespace {

// Finds a screen by object name anywhere below the tab control; gives null when no descendant has
// that name.
QWidget* page(const TFormMain& form, const QString& name)
{
    return form.TabControl()->findChild<QWidget*>(name);
}

// Turns the page history into object names, order kept with the profile list first, so a failed
// QCOMPARE prints readable names instead of pointers.
QStringList names(const QList<QWidget*>& pages)
{
    QStringList result;
    for (const QWidget* p : pages)
        result << p->objectName();
    return result;
}

} // namespace

void TestShellFlow::backRule_data()
{
    // Each row lists the screens opened above the profile list, which the start already holds,
    // then the screen and full history expected after one Back press, and the box Back leaves
    // open, empty when none.
    QTest::addColumn<QStringList>("visited"); // after the profile list
    QTest::addColumn<QString>("activeAfter");
    QTest::addColumn<QStringList>("historyAfter");
    QTest::addColumn<QString>("box"); // the message or question Back opens, if any

    // The transport list refuses to leave: history is unchanged and a message opens, whose text
    // backRule compares with the form's xLensUkoncitEditor text.
    QTest::newRow("transport list never leaves")
        << QStringList{u"TabItemAgendas"_s, u"TabItemTransportBrowse"_s}
        << u"TabItemTransportBrowse"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemAgendas"_s, u"TabItemTransportBrowse"_s} << u"MessageTransportBrowse"_s;
    // Back from the first screen after sign-in does not pop; it asks to sign out and leaves the
    // history as it was until the question is answered.
    QTest::newRow("agendas straight after sign-in sign out")
        << QStringList{u"TabItemAgendas"_s} << u"TabItemAgendas"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemAgendas"_s} << u"QuestionLogout"_s;
    QTest::newRow("databases straight after sign-in sign out")
        << QStringList{u"TabItemDatabases"_s} << u"TabItemDatabases"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemDatabases"_s} << u"QuestionLogout"_s;
    QTest::newRow("agendas above databases go back")
        << QStringList{u"TabItemDatabases"_s, u"TabItemAgendas"_s} << u"TabItemDatabases"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemDatabases"_s} << QString();
    QTest::newRow("record detail to browse, selection cleared")
        << QStringList{u"TabItemAgendas"_s, u"TabItemBrowse"_s, u"TabItemItemDetail"_s}
        << u"TabItemBrowse"_s << QStringList{u"TabItemProfiles"_s, u"TabItemAgendas"_s, u"TabItemBrowse"_s}
        << QString();
    QTest::newRow("datascope list without a tree goes back")
        << QStringList{u"TabItemAgendas"_s, u"TabItemDatascope"_s} << u"TabItemAgendas"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemAgendas"_s} << QString();
    // The cancel answer goes to the server in the background; the form is left once it has gone.
    QTest::newRow("editor cancels")
        << QStringList{u"TabItemAgendas"_s, u"TabItemBrowse"_s, u"TabItemEditor"_s}
        << u"TabItemEditor"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemAgendas"_s, u"TabItemBrowse"_s, u"TabItemEditor"_s}
        << QString();
    // The profile editor is not popped but replaced: the history gains a second TabItemProfiles
    // entry instead of losing one.
    QTest::newRow("profile editor drops the edit")
        << QStringList{u"TabItemProfile"_s} << u"TabItemProfiles"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemProfile"_s, u"TabItemProfiles"_s} << QString();
    // Application settings drop out of the history and return to the screen they were opened from,
    // here the agendas above the databases.
    QTest::newRow("settings back to where they were opened")
        << QStringList{u"TabItemDatabases"_s, u"TabItemAgendas"_s, u"TabItemAppSettings"_s}
        << u"TabItemAgendas"_s
        << QStringList{u"TabItemProfiles"_s, u"TabItemDatabases"_s, u"TabItemAgendas"_s} << QString();
}

void TestShellFlow::backRule()
{
    QFETCH(QStringList, visited);
    QFETCH(QString, activeAfter);
    QFETCH(QStringList, historyAfter);
    QFETCH(QString, box);

    ShellFixture shell;
    TFormMain& form = shell.start();
    TSession& session = form.Session();
    auto running = std::make_shared<ResultTable>();
    // A backup action table is set so the editor row can check it comes back as MenuAction; the
    // three names below are filled so the last checks can tell which ones Back cleared.
    session.BackupMenuAction = running;
    session.LoginProfile = u"Demo"_s;
    session.LoginAgenda = u"Faktury"_s;
    session.LoginBrowse = u"Přehled"_s;
    for (const QString& name : visited)
        form.SetActivePage(page(form, name));

    QTest::mouseClick(form.ButtonBack(), Qt::LeftButton);

    QCOMPARE(form.ActivePage()->objectName(), activeAfter);
    QCOMPARE(names(form.Stack()), historyAfter);
    // All three known box names are checked both ways, so a row with an empty box asserts that
    // none of them is open.
    for (const QString& name : {u"MessageTransportBrowse"_s, u"QuestionLogout"_s, u"MessageNotAvailable"_s})
        QCOMPARE(bool(shell.openBox(name)), name == box);
    if (box == u"MessageTransportBrowse"_s)
        QCOMPARE(shell.openBox(box)->text(), form.Text(u"xLensUkoncitEditor"_s));
    if (activeAfter == u"TabItemEditor"_s)
        QCOMPARE(session.MenuAction, running); // the running action's list is back
    // Names of the screens Back returned below are cleared from the header.
    if (activeAfter == u"TabItemAgendas"_s || activeAfter == u"TabItemDatabases"_s)
        QVERIFY(session.LoginBrowse.isEmpty() && session.LoginAgenda.isEmpty());
    if (activeAfter == u"TabItemProfiles"_s)
        QVERIFY(session.LoginProfile.isEmpty());
}

void TestShellFlow::backButtonFollowsTheScreen()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    TSession& session = form.Session();
    // MenuAction and the backup are distinct tables, so the comparison after Back proves the
    // backup was restored, by shared_ptr identity, and not just kept.
    session.MenuAction = std::make_shared<ResultTable>();
    const auto backup = std::make_shared<ResultTable>();
    session.BackupMenuAction = backup;
    form.SetActivePage(form.Page(u"TabItemAgendas"));
    QVERIFY(form.ButtonBack()->isVisible());
    // The linked browse is entered above the agendas; clearing MenuAction afterwards gives it no
    // actions, and Back must bring back the backup table.
    form.SetActivePage(form.Page(u"TabItemBrowseLinked"));
    session.MenuAction.reset(); // no actions while the linked browse shows
    QTest::mouseClick(form.ButtonBack(), Qt::LeftButton);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemAgendas"));
    QCOMPARE(session.MenuAction, backup);
    // Back on the agendas straight above the profile list asks to sign out; Yes leaves for the profile list.
    QTest::mouseClick(form.ButtonBack(), Qt::LeftButton);
    QMessageBox* question = shell.openBox(u"QuestionLogout"_s);
    QVERIFY(question);
    question->button(QMessageBox::Yes)->click();
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfiles"));
    // The profile list is the bottom of the history, so Back is hidden there.
    QVERIFY(!form.ButtonBack()->isVisible());
}

void TestShellFlow::header_data()
{
    // The expected text joins the non-empty names most specific first with a bullet between them,
    // e.g. browse "Faktury vydané", datascope "Prodej", profile "Demo ERP" give "Faktury vydané •
    // Prodej • Demo ERP".
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("datascope");
    QTest::addColumn<QString>("browse");
    QTest::addColumn<QString>("shown");
    const QString bullet(QChar(0x2022));
    // On the profile list the header stays empty even with all three names set.
    QTest::newRow("profile list shows nothing") << u"TabItemProfiles"_s << u"Demo ERP"_s << u"D"_s << u"B"_s << QString();
    QTest::newRow("agendas: the profile") << u"TabItemAgendas"_s << u"Demo ERP"_s << QString() << QString() << u"Demo ERP"_s;
    QTest::newRow("datascope level") << u"TabItemDatascope"_s << u"Demo ERP"_s << u"Prodej"_s << QString()
                                     << u"Prodej %1 Demo ERP"_s.arg(bullet);
    QTest::newRow("browse from a datascope level")
        << u"TabItemBrowse"_s << u"Demo ERP"_s << u"Prodej"_s << u"Faktury vydané"_s
        << u"Faktury vydané %1 Prodej %1 Demo ERP"_s.arg(bullet);
    // CR and LF each become a space, so "\r\n" leaves two spaces between the words.
    QTest::newRow("line breaks become spaces") << u"TabItemBrowse"_s << u"Demo ERP"_s << QString() << u"Faktury\r\nvydané"_s
                                               << u"Faktury  vydané %1 Demo ERP"_s.arg(bullet);
    // With no profile the browse name stands alone, with no bullet after it.
    QTest::newRow("no profile yet: no dangling bullet")
        << u"TabItemAppSettings"_s << QString() << QString() << u"Nastavení aplikace"_s << u"Nastavení aplikace"_s;
}

void TestShellFlow::header()
{
    QFETCH(QString, screen);
    QFETCH(QString, profile);
    QFETCH(QString, datascope);
    QFETCH(QString, browse);
    QFETCH(QString, shown);
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.Session().LoginProfile = profile;
    form.Session().LoginDatascope = datascope;
    form.Session().LoginBrowse = browse;
    form.SetActivePage(form.Page(u"TabItemAgendas"));
    form.SetActivePage(page(form, screen));
    form.RefreshHeader();
    // The label is read only after the explicit RefreshHeader call, so the expected text comes
    // from that call and the session fields set above.
    QCOMPARE(form.lblProfile()->text(), shown);
}

void TestShellFlow::logoFit_data()
{
    // The glyph takes image 0 when the layout is at least as tall as wide (300×300 counts) and
    // image 1 when wider; its height depends on the layout size, as the rows give.
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<bool>("visible");
    // 7 tiles in 2 columns take 4 rows of 110: the logo needs more than 440 plus its own height.
    QTest::newRow("upright, just room") << QSize(480, 554) << 7 << 0 << 113 << true;
    QTest::newRow("upright, one short") << QSize(480, 553) << 7 << 0 << 113 << false;
    // Wide rows keep the same 4 rows: 440 + 45 = 485, so 500 shows the glyph and 485 hides it.
    QTest::newRow("wide, room") << QSize(800, 500) << 7 << 1 << 45 << true;
    QTest::newRow("wide, no room") << QSize(800, 485) << 7 << 1 << 45 << false;
    QTest::newRow("square counts as upright") << QSize(300, 300) << 0 << 0 << 71 << true;
    // With no tiles the glyph shows even in a layout only 100 high.
    QTest::newRow("no tiles, tiny layout") << QSize(480, 100) << 0 << 1 << 27 << true;
}

void TestShellFlow::logoFit()
{
    QFETCH(QSize, layout);
    QFETCH(int, tiles);
    QFETCH(int, imageIndex);
    QFETCH(int, glyphHeight);
    QFETCH(bool, visible);

    QWidget host;
    host.resize(layout);
    auto* list = new TTileListView(u"lbTest"_s, &host);
    list->setGeometry(host.rect());
    // Zero margins and two columns keep the row arithmetic of logoFit_data.
    list->setTileMargins({});
    list->setColumns(2);
    QStringList entries;
    for (int i = 0; i < tiles; ++i)
        entries << QString::number(i);
    QStringListModel model(entries);
    list->setModel(&model);
    auto* glyph = new TLogoGlyph(u"glpTest"_s, &host);
    // The host must be shown, as isVisible is false for any widget whose ancestors are hidden, and
    // the visible rows would fail.
    host.show();

    TTileScreenLayout::UpdateLogo1(&host, glyph, list);
    QCOMPARE(glyph->ImageIndex(), imageIndex);
    QCOMPARE(glyph->height(), glyphHeight);
    // The glyph is bottom-aligned to the host in every row, even when it ends up hidden.
    QCOMPARE(glyph->geometry().bottom(), host.rect().bottom());
    QCOMPARE(glyph->isVisible(), visible);
}

void TestShellFlow::logoOnTheEmptyProfileList()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    auto* layout = form.findChild<TTileScreenLayout*>(u"layProfilesMain"_s);
    QVERIFY(layout);
    // QTRY because the glyph is placed only once the layout has been laid out by queued events.
    QTRY_VERIFY(layout->Glyph()->isVisible());
    QCOMPARE(layout->Glyph()->ImageIndex(), 0);
    QCOMPARE(layout->Glyph()->geometry().bottom(), layout->rect().bottom());
    // A wide window turns it into the wide logo.
    form.resize(900, 400);
    QTRY_COMPARE(layout->Glyph()->ImageIndex(), 1);
}

QTEST_MAIN(TestShellFlow)
#include "tst_shell_flow.moc"
