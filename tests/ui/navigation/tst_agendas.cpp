#include "navigation/AgendaTypes.h"
#include "navigation/TTileList.h"
#include "navigation/TTileModel.h"
#include "net/DemoServer.h"
#include "shell/runner/RequestJob.h"
#include "shell/TileListView.h"
#include "ShellFixture.h"
#include "signin/TLogin.h"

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
    [[nodiscard]] TTileModel* agendas() { return TTileList::Of(form().lbAgendas())->Model(); }
    [[nodiscard]] int rowOf(const QString& title);

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<ShellFixture> m_shell;
    QStringList m_browses; // "id|name|filter" of each GetBrowse hand-over
    int m_datascopes = 0;
};

void AgendasTest::initTestCase()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void AgendasTest::init()
{
    m_shell = std::make_unique<ShellFixture>();
    m_shell->start();
    m_browses.clear();
    m_datascopes = 0;
    form().HandOvers().GetBrowse = [this](const QString& id, const QString& name, const QString& filter) {
        m_browses << id + u'|' + name + u'|' + filter;
    };
    form().HandOvers().GetDatascopes = [this] { ++m_datascopes; };
}

void AgendasTest::cleanup()
{
    m_shell->stop();
    m_shell.reset();
}

void AgendasTest::signIn(int landing, const QString& user)
{
    TFormMain& f = form();
    f.LoginName = user;
    f.LoginPassword = u"demo"_s;
    f.LoginDatabase = u"DEMO_FIRMA"_s;
    f.LoginLanding = landing;
    f.LoginProtocol = TTALNLoginProtocol::tlpRest;
    f.LoginHTTP = m_server->restScheme().toUpper();
    f.LoginHost = m_server->host();
    f.LoginPort = QString::number(m_server->restPort());
    TLogin::Login(f);
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 20000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
    QVERIFY(!m_shell->openBox(u"MessageError"_s));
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
    QTest::addColumn<QString>("browse"); // empty: the datascopes
    QTest::addColumn<int>("agendaType");

    QTest::newRow("known browse") << u"Faktury vydané"_s << u"faktury vydane"_s
                                  << u"29|Faktury vydané|"_s << int(tlaFakturyVydane);
    QTest::newRow("browse the client does not know") << u"Skladové karty"_s << u"folder"_s
                                                     << u"SkladoveKarty|Skladové karty|"_s << int(tlaUnknown);
    QTest::newRow("special browse") << u"Faktury po splatnosti"_s << u"application rev"_s
                                    << u"|Faktury po splatnosti|501"_s << int(tlaUnknown);
    QTest::newRow("datascopes") << u"Reporting"_s << u"reporting"_s << QString() << int(tlaUnknown);
}

void AgendasTest::tapHandsOver()
{
    QFETCH(QString, title);
    QFETCH(QString, image);
    QFETCH(QString, browse);
    QFETCH(int, agendaType);

    signIn(0);
    QCOMPARE(form().ActivePage(), form().Pages().TabItemAgendas);
    QCOMPARE(agendas()->Count(), 14); // every row of the demo main tree has a method the client opens
    QVERIFY(m_browses.isEmpty() && m_datascopes == 0); // several agendas: nothing opens by itself
    const int row = rowOf(title);
    QVERIFY(row >= 0);
    QCOMPARE(agendas()->Tile(row).TileImage, TFormMain::VratBitmapu(image).toImage());
    QCOMPARE(agendas()->Tile(row).TileColor(), 0xFF0083B3u);

    form().CurrentAgendaType = tlaNabidky; // a tap starts from a clean agenda type
    form().strProOrder = u"Nazev"_s;
    Q_EMIT TTileList::Of(form().lbAgendas())->itemClick(row);
    QCOMPARE(m_browses, browse.isEmpty() ? QStringList() : QStringList{browse});
    QCOMPARE(m_datascopes, browse.isEmpty() ? 1 : 0);
    QCOMPARE(form().CurrentAgendaType, agendaType);
    QVERIFY(form().strProOrder.isEmpty());
}

void AgendasTest::landingOnDatascopes()
{
    signIn(1);
    QCOMPARE(agendas()->Count(), 14);
    QCOMPARE(m_datascopes, 1);
    QVERIFY(m_browses.isEmpty());
}

void AgendasTest::landingOnTheOnlyAgenda()
{
    signIn(0, u"ucetni"_s); // a user whose main tree holds one agenda
    QCOMPARE(agendas()->Count(), 1);
    QCOMPARE(m_browses, QStringList{u"tvw_SDDokladyKeSchvaleniMoje|Doklady ke schválení|"_s});
    QCOMPARE(m_datascopes, 0);
}

void AgendasTest::missingParameter()
{
    signIn(0);
    const int row = rowOf(u"Organizace"_s);
    QVERIFY(row >= 0);
    TListBoxItemTALNTile tile = agendas()->Tile(row);
    tile.TagString = u"{\"IDFilter\": \"7\"}"_s;
    agendas()->SetTile(row, tile);
    TLogin::lbAgendasItemClick(form(), row);
    QMessageBox* box = m_shell->openBox(u"MessageError"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Value 'BrowseName' not found"_s);
    QVERIFY(m_browses.isEmpty());
}

QTEST_MAIN(AgendasTest)
#include "tst_agendas.moc"
