/*
 * Tests signing in to a demo server and the agenda tiles that result: how many there are, which
 * page opens first, and what tapping one leaves in the session. One DemoServer runs for the whole
 * run, while init and cleanup build and drop a ShellFixture around every test function, so each
 * test signs in from a fresh window. signIn fills the session's login fields, starts TLogin::Login
 * and calls settle, which waits until request jobs have stayed at zero for a while. Tests then
 * read the lbAgendas tile model and the form's active page, or trigger a tile and settle again.
 */
#include "navigation/AgendaTypes.h"
#include "net/DemoServer.h"
#include "runner/RequestJob.h"
#include "ShellFixture.h"
#include "signin/TLogin.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"
#include "widgets/TileListView.h"

#include <QMessageBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The agendas of a signed-in user: their tiles, the landing page and what a tap hands over.
class AgendasTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void tapHandsOver_data();
    void tapHandsOver();
    void landingOnDatascopes();
    void landingOnTheOnlyAgenda();
    void missingParameter();

private:
    TFormMain& form() { return m_shell->form(); }
    // Signs in to the demo database with this landing page and waits until the chain has ended.
    void signIn(int landing, const QString& user = QStringLiteral("host"));
    static void settle();
    [[nodiscard]] TTileModel* agendas() { return &m_shell->tileModel(u"lbAgendas"_s); }
    // Returns the first row whose title matches exactly, or -1 when no tile has that title.
    [[nodiscard]] int rowOf(const QString& title);

    // Shared by every test function; the fixture below is rebuilt for each one.
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<ShellFixture> m_shell;
};

void AgendasTest::initTestCase()
{
    DemoServerOptions options;
    // Port 0 lets the server pick free ports; signIn reads the REST port back through restPort().
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp.rows = 90; // every agenda's browse fits the record limit
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    // A failure in initTestCase makes QtTest skip every test function, since none can run without
    // the server.
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void AgendasTest::init()
{
    m_shell = std::make_unique<ShellFixture>();
    m_shell->start();
}

void AgendasTest::cleanup()
{
    m_shell->stop();
    // Dropped only after stop(), so the next init() starts from a new fixture.
    m_shell.reset();
}

void AgendasTest::signIn(int landing, const QString& user)
{
    TFormMain& f = form();
    f.Session().LoginName = user;
    f.Session().LoginPassword = u"demo"_s;
    f.Session().LoginDatabase = u"DEMO_FIRMA"_s;
    f.Session().LoginLanding = landing;
    f.Session().LoginProtocol = TTALNLoginProtocol::tlpRest;
    f.Session().LoginHTTP = m_server->restScheme().toUpper();
    f.Session().LoginHost = m_server->host();
    f.Session().LoginPort = QString::number(m_server->restPort());
    TLogin::Login(f.Context());
    settle();
    // QVERIFY inside a helper returns only from the helper, so the calling test carries on after
    // an error box unless it checks for one itself.
    QVERIFY(!m_shell->openBox(u"MessageError"_s));
}

void AgendasTest::settle()
{
    // Counts quiet checks 30 ms apart and needs three in a row, because a finished request can
    // start the next one in a chain. A job seen at any check resets the count: checks reading 0,
    // 0, busy, 0, 0, 0 give 1, 2, 0, 1, 2, 3. Each wait for zero running jobs may take up to 20 s.
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 20000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
}

int AgendasTest::rowOf(const QString& title)
{
    for (int row = 0; row < agendas()->Count(); ++row) {
        if (agendas()->Tile(row).TileTitle == title)
            return row;
    }
    return -1;
}

void AgendasTest::tapHandsOver_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("agendaType");
    QTest::addColumn<QString>("opens"); // the page the tap leads to

    // Each row gives the tile title, the image its tile should show, the agenda type the tap
    // should set and the page it should open.
    QTest::newRow("known browse") << u"Faktury vydané"_s << u"faktury vydane"_s << int(tlaFakturyVydane)
                                  << u"TabItemBrowse"_s;
    QTest::newRow("browse the client does not know") << u"Skladové karty"_s << u"folder"_s << int(tlaUnknown)
                                                     << u"TabItemBrowse"_s;
    QTest::newRow("special browse") << u"Faktury po splatnosti"_s << u"application rev"_s << int(tlaUnknown)
                                    << u"TabItemBrowse"_s;
    QTest::newRow("datascopes") << u"Reporting"_s << u"reporting"_s << int(tlaUnknown) << u"TabItemDatascope"_s;
}

void AgendasTest::tapHandsOver()
{
    QFETCH(QString, title);
    QFETCH(QString, image);
    QFETCH(int, agendaType);
    QFETCH(QString, opens);

    signIn(0);
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(agendas()->Count(), 14); // every row of the demo main tree has a method the client opens
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas")); // several agendas: nothing opens by itself
    const int row = rowOf(title);
    QVERIFY(row >= 0);
    // The expected image is built through VratBitmapu, the same source the tile draws on, and
    // compared as QImage.
    QCOMPARE(agendas()->Tile(row).TileImage, VratBitmapu(image).toImage());
    QCOMPARE(agendas()->Tile(row).TileColor(), 0xFF0083B3u);

    form().Session().CurrentAgendaType = tlaNabidky; // a tap starts from a clean agenda type
    // A non-empty order, so the isEmpty check after the tap proves that the tap cleared it.
    form().Session().strProOrder = u"Nazev"_s;
    // Emitting the list's itemClick signal directly stands in for a tap without needing the tile's
    // position on screen.
    Q_EMIT TTileList::Of(m_shell->tiles(u"lbAgendas"_s))->itemClick(row);
    settle();
    QVERIFY(!m_shell->openBox(u"MessageError"_s));
    QCOMPARE(form().ActivePage()->objectName(), opens);
    QCOMPARE(form().Session().CurrentAgendaType, agendaType);
    QVERIFY(form().Session().strProOrder.isEmpty());
}

void AgendasTest::landingOnDatascopes()
{
    signIn(1);
    QCOMPARE(agendas()->Count(), 14);
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatascope"));
}

void AgendasTest::landingOnTheOnlyAgenda()
{
    signIn(0, u"ucetni"_s); // a user whose main tree holds one agenda
    QCOMPARE(agendas()->Count(), 1);
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemBrowse")); // the only agenda's browse
    // The agendas were shown first, so Back returns to them.
    QCOMPARE(form().Stack().size() >= 2 ? form().Stack()[form().Stack().size() - 2] : nullptr,
             form().Page(u"TabItemAgendas"));
}

void AgendasTest::missingParameter()
{
    signIn(0);
    const int row = rowOf(u"Organizace"_s);
    QVERIFY(row >= 0);
    TListBoxItemTALNTile tile = agendas()->Tile(row);
    // Leaves only IDFilter in the tile's parameters, so the click handler cannot find the
    // BrowseName it reads.
    tile.TagString = u"{\"IDFilter\": \"7\"}"_s;
    agendas()->SetTile(row, tile);
    // Calls the handler directly and does not settle: the error box is expected to be open as soon
    // as the call returns.
    TLogin::lbAgendasItemClick(form().Context(), row);
    QMessageBox* box = m_shell->openBox(u"MessageError"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Value 'BrowseName' not found"_s);
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas")); // nothing opened
}

// QTEST_MAIN supplies main(), and the .moc include is needed because a Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(AgendasTest)
#include "tst_agendas.moc"
