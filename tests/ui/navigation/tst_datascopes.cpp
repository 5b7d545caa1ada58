/*
 * Tests the datascope screen: the list of datascopes, walking a tree level by level, Back within
 * the tree and out of it, and what browse and graph nodes hand over. One DemoServer serves the
 * whole run, and each test function gets a fresh SignedInWindow, which signs in, taps tiles by
 * title, settles, and exposes the transport so a test can count calls, read the last parameters of
 * a method, or script a reply or a failure. Tests compare lbDatascope tile titles with the
 * expected level lists, plus the session's DatascopeRoot and DatascopeNodes, the profile header
 * and the active page. datasetReply builds reply bodies with chosen fields for the missing-field
 * cases.
 */
#include "SignedInWindow.h"
#include "navigation/TDatascope.h"
#include "navigation/TTarvikIcons.h"
#include "net/DemoServer.h"
#include "protocol/ResultTypes.h"
#include "reports/ReportsScreens.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "session/TSession.h"
#include "tiles/TTileModel.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The titles expected at Obchod's root level, in tile order.
const QStringList ObchodRoot{u"Prodej"_s, u"Nabídky"_s, u"Archiv"_s, u"Přijaté faktury po měsících"_s,
                             u"Neuhrazené faktury přijaté"_s};
// The level reached by tapping Prodej at the root.
const QStringList Prodej{u"Faktury po splatnosti"_s, u"Tržby po měsících"_s, u"Faktury podle stavu"_s,
                         u"Odběratelé"_s};
// The third level, under Odběratelé in Prodej.
const QStringList Odberatele{u"Nejvýznamnější odběratelé"_s, u"Tržby vybrané organizace"_s, u"Velcí odběratelé"_s};

// A reply body holding a dataset answer with text fields and rows.
QByteArray datasetReply(const QStringList& fields, const QList<QStringList>& rows)
{
    // Every field is a visible string of size 40; only the field names and values matter to the
    // cases that use this.
    std::vector<ResultField> definitions;
    for (const QString& name : fields) {
        ResultField field;
        field.name = name;
        field.dataType = TFieldType::ftString;
        field.size = 40;
        field.visible = true;
        definitions.push_back(field);
    }
    auto table = std::make_shared<ResultTable>(definitions);
    for (const QStringList& row : rows) {
        // Each row is appended first and then filled through its index, RecordCount() - 1.
        table->appendRow();
        for (int f = 0; f < row.size(); ++f)
            table->setValue(table->RecordCount() - 1, f, row[f]);
    }
    const std::string answer = TTarvikResultDataSet(table).ToJSON();
    // Wraps the single dataset as the only element of the "result" array.
    return QByteArray("{\"result\":[") + QByteArray::fromStdString(answer) + QByteArray("]}");
}

} // namespace

// The datascopes of a signed-in user: the list, the tree level by level, Back inside the tree, and what browse and
// graph nodes hand over.
class DatascopesTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listFromLanding();
    void singleDatascopeOpensAtOnce();
    void threeLevelsAndBack();
    void folderWithoutChildren();
    void nodeTiles();
    void graphHandOver_data();
    void graphHandOver();
    void otherNodeType();
    void newListForgetsOldLevels();
    void missingField_data();
    void missingField();
    void branchFailureKeepsLevel();

private:
    TFormMain& form() { return m_session->form(); }
    // Tile titles of the datascope list in row order, ready to compare with the QStringList
    // constants.
    [[nodiscard]] QStringList tiles() const { return m_session->titles(u"lbDatascope"_s); }
    void tap(const QString& title) { m_session->tap(u"lbDatascope"_s, title); }
    // Signs in landing on the agendas and opens the datascopes from their agenda.
    void openDatascopes();
    [[nodiscard]] QString header() const { return m_session->form().lblProfile()->text(); }
    void back()
    {
        QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
        // Settles after the click because Back can trigger requests, for instance reloading the
        // datascope list.
        SignedInWindow::settle();
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void DatascopesTest::initTestCase()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void DatascopesTest::init()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
}

void DatascopesTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void DatascopesTest::openDatascopes()
{
    // No landing argument: the session lands on the agendas, which the next line checks.
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    m_session->tap(u"lbAgendas"_s, u"Reporting"_s);
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
}

void DatascopesTest::listFromLanding()
{
    // Landing 1 opens the datascope list straight after sign-in.
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s, 1);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
    QCOMPARE(tiles(), (QStringList{u"Obchod"_s, u"Provoz"_s}));
    const TTileModel& model = m_session->shell().tileModel(u"lbDatascope"_s);
    // ItemData holds the datascope's id; threeLevelsAndBack sees Obchod's "10" sent as IDRoot.
    QCOMPARE(model.Tile(0).ItemData, u"10"_s);
    QCOMPARE(model.Tile(1).ItemData, u"20"_s);
    QCOMPARE(model.Tile(0).TileColor(), 0xFF0083B3u);
    QVERIFY(form().ButtonBack()->isVisible());
    back(); // no tree is open: Back leaves the list
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
}

void DatascopesTest::singleDatascopeOpensAtOnce()
{
    // This user's database has one datascope, so its tree opens at once: the root level is shown,
    // and GetDatascope has been called exactly once.
    m_session->signIn(u"novak"_s, u"DEMO_SK"_s, 1);
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
    QCOMPARE(tiles(), (QStringList{u"Tržby po měsících"_s, u"Přehledy"_s}));
    QCOMPARE(m_session->transport().Methods().count(u"GetDatascope"_s), 1);
    back(); // the root goes back to the list of the one datascope
    QCOMPARE(tiles(), QStringList{u"Management"_s});
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
    back();
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
}

void DatascopesTest::threeLevelsAndBack()
{
    openDatascopes();
    tap(u"Obchod"_s);
    // The root request carries the id taken from the tapped tile's ItemData.
    QCOMPARE(m_session->lastParameters(u"GetDatascope"_s), uR"({"Version":"1.0","IDRoot":"10"})"_s);
    QCOMPARE(tiles(), ObchodRoot);
    tap(u"Prodej"_s);
    QCOMPARE(tiles(), Prodej);
    tap(u"Odběratelé"_s);
    QCOMPARE(tiles(), Odberatele);
    // Two nodes, Prodej and Odběratelé, are stacked below the root; the root itself lives in
    // DatascopeRoot, so at the root level the stack is empty.
    QCOMPARE(form().Session().DatascopeNodes.size(), std::size_t(2));
    // Two levels down, the header shows the open node's title before the company name; back at the
    // second level it shows the name alone.
    QCOMPARE(header(), u"Odběratelé • Demo"_s);

    back();
    QCOMPARE(tiles(), Prodej);
    QCOMPARE(header(), u"Demo"_s);
    back();
    QCOMPARE(tiles(), ObchodRoot);
    QVERIFY(form().Session().DatascopeNodes.empty());
    back();
    QCOMPARE(tiles(), (QStringList{u"Obchod"_s, u"Provoz"_s}));
    // The third Back closes the tree and clears the root, bringing back the list.
    QVERIFY(!form().Session().DatascopeRoot);
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
    back();
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QCOMPARE(m_session->takeError(), QString());
}

void DatascopesTest::folderWithoutChildren()
{
    openDatascopes();
    tap(u"Obchod"_s);
    // Calls are counted before the tap, so the comparison shows the childless folder caused no
    // request.
    const int calls = int(m_session->transport().Calls().size());
    tap(u"Archiv"_s);
    QCOMPARE(int(m_session->transport().Calls().size()), calls); // nothing asked of the server
    QCOMPARE(tiles(), ObchodRoot);
    QCOMPARE(header(), u"Archiv • Demo"_s); // only the header follows the tap
}

void DatascopesTest::nodeTiles()
{
    openDatascopes();
    tap(u"Obchod"_s);
    const TTileModel& model = m_session->shell().tileModel(u"lbDatascope"_s);
    // Row 1 is expected to be Nabídky in ObchodRoot.
    const TListBoxItemTALNTile& described = model.Tile(1); // Nabídky: a folder with a description
    QVERIFY(described.DescriptionVisible);
    QVERIFY(!described.TileDesct.isEmpty());
    QVERIFY(!described.TileImageVisible);
    QVERIFY(described.TitleAtTop);
    QVERIFY(described.TitleBold);
    QCOMPARE(described.TitleSize, 14);
    QVERIFY(model.Tile(0).TileImageVisible);
    // Tags number the tiles from 1 in row order.
    for (int row = 0; row < model.Count(); ++row)
        QCOMPARE(model.Tile(row).Tag, row + 1);
    // The root's button icons were fetched with the level; the node icon of another row came behind the panel.
    const QString folder = m_session->shell().dataDir().path();
    // Icons are cached under the shell's data directory, keyed by database and icon id.
    QVERIFY(!TTarvikIcons::CachedIcon(folder, u"DEMO_FIRMA"_s, u"31"_s).isNull());
    QVERIFY(!TTarvikIcons::CachedIcon(folder, u"DEMO_FIRMA"_s, u"33"_s).isNull());
}

void DatascopesTest::graphHandOver_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("filter");

    // Columns: the taps that reach the level, the graph node to tap, and the GraphID and FilterID
    // it should set; a node without a filter hands over "0".
    QTest::newRow("root node without a filter: 0")
        << QStringList{u"Obchod"_s} << u"Přijaté faktury po měsících"_s << u"8"_s << u"0"_s;
    QTest::newRow("a filter") << QStringList{u"Obchod"_s, u"Prodej"_s} << u"Faktury podle stavu"_s << u"2"_s
                              << u"501"_s;
    QTest::newRow("third level") << QStringList{u"Obchod"_s, u"Prodej"_s, u"Odběratelé"_s}
                                 << u"Nejvýznamnější odběratelé"_s << u"3"_s << u"605"_s;
}

void DatascopesTest::graphHandOver()
{
    QFETCH(QStringList, path);
    QFETCH(QString, node);
    QFETCH(QString, graph);
    QFETCH(QString, filter);

    openDatascopes();
    for (const QString& step : path)
        tap(step);
    // Kept so the level shown after Back can be compared with it.
    const QStringList level = tiles();
    tap(node);
    QCOMPARE(form().Session().GraphID, graph);
    QCOMPARE(form().Session().FilterID, filter);
    auto* screen = form().findChild<TGraphScreen*>(u"TabItemGraph"_s);
    QVERIFY(screen);
    QCOMPARE(screen->LabelGraphName()->text(), node);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemGraph"_s);
    // Only the leading parameters are compared; whatever follows "X": is not checked.
    QVERIFY(m_session->lastParameters(u"GetGraph"_s)
                .startsWith(uR"({"Version":"1.0","IDGraph":"%1","IDFilter":"%2","X":)"_s.arg(graph, filter)));
    // A non-null bitmap shows that the graph reply was drawn on the screen.
    QVERIFY(!screen->ImageControlGraph()->Bitmap().isNull());
    // Back returns to the tree where it was.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    // Compared without settling, so the level must be restored as soon as the click returns.
    QCOMPARE(tiles(), level);
}

void DatascopesTest::otherNodeType()
{
    openDatascopes();
    tap(u"Provoz"_s);
    const QStringList level = tiles();
    const int calls = int(m_session->transport().Calls().size());
    tap(u"Tisková sestava obratů"_s); // type 7
    // The unsupported node type leaves everything as it was: same tiles, no request, no box and no
    // error.
    QCOMPARE(tiles(), level);
    QCOMPARE(int(m_session->transport().Calls().size()), calls);
    QVERIFY(!m_session->shell().openBox(u"MessageNotAvailable"_s));
    QCOMPARE(m_session->takeError(), QString());
}

void DatascopesTest::newListForgetsOldLevels()
{
    openDatascopes();
    tap(u"Obchod"_s);
    tap(u"Prodej"_s);
    tap(u"Odběratelé"_s);
    // Another company closes the open tree; the datascopes are then loaded again.
    TDatascope::DropDatascopeTree(form().Context());
    TDatascope::GetDatascopes(form().Context());
    SignedInWindow::settle();
    QCOMPARE(tiles(), (QStringList{u"Obchod"_s, u"Provoz"_s}));
    tap(u"Provoz"_s);
    tap(u"Kontakty a aktivity"_s); // a row of Provoz's root, not of the old third level
    QCOMPARE(tiles(), (QStringList{u"Kontakty z Prahy"_s, u"Aktivity tohoto měsíce"_s, u"Aktivity podle typu"_s}));
}

void DatascopesTest::missingField_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("field");

    // GetDatascopes rows that lack Nazev.
    QTest::newRow("datascope without its name")
        << u"GetDatascopes"_s
        << datasetReply({u"ID"_s, u"IDIkony"_s}, {{u"10"_s, u"0"_s}}) << u"Nazev"_s;
    // A node row that has every field the tree reads except TypUzlu.
    QTest::newRow("node without its type")
        << u"GetDatascope"_s
        << datasetReply({u"ID"_s, u"NazevUrovne"_s, u"HaveChild"_s, u"IDFiltr"_s, u"IDGrafTeeChart"_s,
                         u"ButtonDescription"_s, u"ButtonIDIcon"_s, u"IDIkony"_s, u"ButtonColor"_s},
                        {{u"1"_s, u"Uzel"_s, u"0"_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s, u"0"_s}})
        << u"TypUzlu"_s;
}

void DatascopesTest::missingField()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, reply);
    QFETCH(QString, field);

    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
    // The list request starts with the Reporting tap, so its bad reply is set beforehand. In the
    // other branch the list loads first and the reply is set afterwards, so it reaches the tree
    // request sent by tapping Obchod.
    if (method == u"GetDatascopes"_s) {
        m_session->transport().Answer(method, reply);
        m_session->tap(u"lbAgendas"_s, u"Reporting"_s);
        QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s); // the screen it came from stays
    } else {
        m_session->tap(u"lbAgendas"_s, u"Reporting"_s);
        m_session->transport().Answer(method, reply);
        tap(u"Obchod"_s);
        QCOMPARE(tiles(), (QStringList{u"Obchod"_s, u"Provoz"_s})); // the list stays as it was
        QVERIFY(!form().Session().DatascopeRoot);
    }
    // The error names the missing field, as in "Field 'Nazev' not found".
    QCOMPARE(m_session->takeError(), u"Field '%1' not found"_s.arg(field));
    // The loading overlay must be hidden again after the failed request.
    QVERIFY(!form().Loading().Panel()->isVisible()); // no overlay left behind
}

void DatascopesTest::branchFailureKeepsLevel()
{
    openDatascopes();
    tap(u"Obchod"_s);
    // Opening a branch below the root goes through GetDatascopeTreeNode, which now fails with this
    // message.
    m_session->transport().Fail(u"GetDatascopeTreeNode"_s, u"Spojení bylo přerušeno."_s);
    tap(u"Prodej"_s);
    QCOMPARE(m_session->takeError(), u"Spojení bylo přerušeno."_s);
    QCOMPARE(tiles(), ObchodRoot);
    // No node is pushed for the failed branch, so the tree stays at its root.
    QVERIFY(form().Session().DatascopeNodes.empty());
    back(); // still at the root: Back shows the list
    QCOMPARE(tiles(), (QStringList{u"Obchod"_s, u"Provoz"_s}));
}

QTEST_MAIN(DatascopesTest)
#include "tst_datascopes.moc"
