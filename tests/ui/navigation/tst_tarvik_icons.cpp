/*
 * Exercises TTarvikIcons, which puts server icons into the tile rows of a TTileModel and keeps
 * each one as a file in a directory, keyed by database and id. initTestCase starts the demo server
 * once on free ports and logs in to get the hash that every test shares. init then builds a fresh
 * connection, temporary directory, model and TIconSession for each test. Every call passes through
 * a CannedTransport that forwards it to a real RestTransport, counts it and first runs the
 * BeforeCall hook. That hook lets a test look at the tiles in the middle of a load, or send a call
 * to a dead port.
 */
#include "CannedTransport.h"
#include "navigation/TTarvikIcons.h"
#include "net/DemoServer.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "protocol/RestTransport.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "storage/IconCache.h"
#include "tiles/TTileModel.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A window with the loading overlay, as the main window has it.
class HostWindow final : public QWidget, public TRequestHost
{
public:
    // The loading controller is built on this widget, and each TRequestHost call is passed
    // straight to it, so a test can watch the panel it shows through Panel().
    HostWindow() : m_loading(this) { resize(480, 720); }
    void ShowLoading(const QString& AText) override { m_loading.ShowLoading(AText); }
    void HideLoading() override { m_loading.HideLoading(); }
    void ShowError(const QString& AText) override { m_loading.ShowError(AText); }
    void SetLoadingCaption(const QString& AText) override { m_loading.SetLoadingCaption(AText); }
    void SetLoadingDetail(const QString& AText) override { m_loading.SetLoadingDetail(AText); }
    void ShowLoadingState() override { m_loading.ShowLoadingState(); }
    void HideLoadingState() override { m_loading.HideLoadingState(); }
    [[nodiscard]] QObject* RequestContext() const override { return m_loading.RequestContext(); }
    [[nodiscard]] TPanelLoading* Panel() const { return m_loading.Panel(); }

private:
    TLoadingController m_loading;
};

// Every tile starts with this 16 × 16 green picture; comparing a tile's image with a fresh copy
// tells whether a loaded icon has replaced it.
QImage defaultPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    return image;
}

} // namespace

// The icon cache against the demo server on its own thread, signed in as a user with several databases.
class TarvikIconsTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fetchedOnceThenServedFromTheCache();
    void serverErrorLeavesTheTileAndNoFile();
    void damagedFileIsFetchedAgain();
    void unreachableServerStopsTheLoadingCleanly();

private:
    // A tile with the default picture; returns its image handle.
    TTileImage addTile(const QString& title);
    // Asks a TIconCache over the same directory as the session for the path, so the test checks
    // the very file the loader writes.
    [[nodiscard]] QString iconFile(const QString& database, int id) const
    {
        return TIconCache(m_dir->path()).FilePath(database, QString::number(id));
    }
    // The parameter text of the GetIcon request for this id and database, in the form the
    // transport records, for comparing with Parameters() call by call.
    [[nodiscard]] static QString getIcon(const QString& id, const QString& database)
    {
        return QString::fromStdString(KorvexRequests::GetIcon(id, database).parameters.dump());
    }

    std::unique_ptr<DemoServer> m_server;
    QString m_hash;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KorvexConnection> m_connection;
    std::shared_ptr<CannedTransport> m_transport;
    std::unique_ptr<TTileModel> m_model;
    // Holds the raw connection pointer, the login hash and the directory path; init rebuilds it
    // because the connection and the directory are new for each test.
    TIconSession m_session;
};

void TarvikIconsTest::initTestCase()
{
    DemoServerOptions options;
    // Port 0 lets the server take free ports; the REST port it chose is read back after Start.
    options.restPort = 0;
    options.tcpPort = 0;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));

    KorvexConnection connection;
    connection.LoginProtocol = TTALNLoginProtocol::tlpRest;
    connection.LoginHost = m_server->host();
    connection.LoginPort = QString::number(m_server->restPort());
    // The login goes through a local connection with its default transport, made before any
    // CannedTransport, so it is in no test's tally. The answer must be a string result without the
    // error flag, and its text becomes the session hash.
    const KorvexRequest login = KorvexRequests::Login(QString(), u"novak"_s, u"demo"_s);
    auto answer = connection.KorvexExecuteResult(QString(), login.method, login.parameters);
    auto* hash = dynamic_cast<TTarvikResultString*>(answer.get());
    QVERIFY(hash && !hash->IsError);
    m_hash = hash->Result;
}

void TarvikIconsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_connection = std::make_unique<KorvexConnection>();
    m_connection->LoginProtocol = TTALNLoginProtocol::tlpRest;
    m_connection->LoginHost = m_server->host();
    m_connection->LoginPort = QString::number(m_server->restPort());
    m_connection->setTimeout(std::chrono::seconds(10));
    // Every call goes to the demo server; the transport keeps the tally.
    m_transport = std::make_shared<CannedTransport>();
    // The canned transport hands every call on to a real REST transport, so the server answers
    // while each call is still recorded.
    m_transport->PassTo(std::make_shared<RestTransport>());
    m_connection->setTransport(TTALNLoginProtocol::tlpRest, m_transport);
    m_model = std::make_unique<TTileModel>();
    m_session = TIconSession{m_connection.get(), m_hash, m_dir->path()};
}

void TarvikIconsTest::cleanup()
{
    // Each test gets fresh objects, so call tallies and cached files never carry over from one
    // test to the next.
    m_model.reset();
    m_connection.reset();
    m_transport.reset();
    m_dir.reset();
}

TTileImage TarvikIconsTest::addTile(const QString& title)
{
    TListBoxItemTALNTile tile;
    tile.TileTitle = title;
    tile.TileImage = defaultPicture();
    // TTileImage wraps the model together with the row that AddTile returned.
    return TTileImage(m_model.get(), m_model->AddTile(tile));
}

void TarvikIconsTest::fetchedOnceThenServedFromTheCache()
{
    // Tiles and icons are added inside one BeginUpdate/EndUpdate bracket. AddIcon registers icons
    // that have no file yet and fetches nothing, so the duplicate DEMO_FIRMA tile counts too,
    // giving 3.
    TTarvikIcons icons(m_session);
    m_model->BeginUpdate();
    const TTileImage firma = addTile(u"Firma"_s);
    const TTileImage again = addTile(u"Firma again"_s);
    const TTileImage sk = addTile(u"Slovensko"_s);
    icons.AddIcon(firma, 1, u"DEMO_FIRMA"_s);
    icons.AddIcon(again, 1, u"DEMO_FIRMA"_s);
    icons.AddIcon(sk, 1, u"DEMO_SK"_s);
    m_model->EndUpdate();
    QCOMPARE(icons.IconCount(), 3);
    QVERIFY(m_transport->Calls().empty());

    // While each request runs, the tiles still waiting for their icon turn.
    QList<int> spinning;
    // The transport runs this before each call; it records how many registered tiles are still
    // spinning at that moment.
    m_transport->BeforeCall = [&](KorvexEndpoint&, const KorvexCall&, int) {
        int count = 0;
        for (int j = 0; j < icons.IconCount(); ++j)
            count += icons.IsSpinning(j) ? 1 : 0;
        spinning << count;
    };
    icons.LoadIcons();

    // The second tile of the same icon found the file the first one wrote.
    QCOMPARE(m_transport->Parameters(), (QStringList{getIcon(u"1"_s, u"DEMO_FIRMA"_s), getIcon(u"1"_s, u"DEMO_SK"_s)}));
    // 3 before the DEMO_FIRMA call; by the DEMO_SK call both Firma tiles have stopped, which
    // leaves 1.
    QCOMPARE(spinning, (QList<int>{3, 1}));
    for (const TTileImage& image : {firma, again, sk}) {
        QVERIFY(image.Image() != defaultPicture());
        // A finished tile is back at rotation 360, upright.
        QCOMPARE(image.Rotation(), 360.0);
    }
    for (int j = 0; j < 3; ++j)
        QVERIFY(!icons.IsSpinning(j));
    QCOMPARE(firma.Image(), again.Image());
    // The same id in two databases: two files, two pictures.
    QVERIFY(QFile::exists(iconFile(u"DEMO_FIRMA"_s, 1)));
    QVERIFY(QFile::exists(iconFile(u"DEMO_SK"_s, 1)));
    QVERIFY(firma.Image() != sk.Image());

    // The next list takes the icons from the files at once and asks nothing.
    m_transport->BeforeCall = nullptr;
    TTarvikIcons later(m_session);
    const TTileImage cached = addTile(u"Firma, later"_s);
    later.AddIcon(cached, 1, u"DEMO_FIRMA"_s);
    // An icon whose file exists is put on the tile at once and is not registered, so the count
    // stays 0.
    QCOMPARE(later.IconCount(), 0);
    QCOMPARE(cached.Image(), firma.Image());
    // LoadAndSaveIcon succeeds for an icon already on disk without making a third call.
    QVERIFY(TTarvikIcons::LoadAndSaveIcon(m_session, u"DEMO_SK"_s, u"1"_s));
    QCOMPARE(int(m_transport->Calls().size()), 2);
}

void TarvikIconsTest::serverErrorLeavesTheTileAndNoFile()
{
    // Two runs with id 999, which the server cannot serve. Each time the tile keeps its default
    // picture and stops turning, and no file is written.
    for (int run = 1; run <= 2; ++run) {
        TTarvikIcons icons(m_session);
        const TTileImage unknown = addTile(u"Unknown icon"_s);
        icons.AddIcon(unknown, 999, u"DEMO_FIRMA"_s);
        QCOMPARE(icons.IconCount(), 1);
        icons.LoadIcons();
        QCOMPARE(unknown.Image(), defaultPicture());
        QCOMPARE(unknown.Rotation(), 360.0);
        QVERIFY(!QFile::exists(iconFile(u"DEMO_FIRMA"_s, 999)));
        // Nothing was kept, so every list asks again.
        QCOMPARE(int(m_transport->Calls().size()), run);
    }
    // No file of any name is left in the cache directory.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TarvikIconsTest::damagedFileIsFetchedAgain()
{
    const QString path = iconFile(u"DEMO_FIRMA"_s, 2);
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // A file that begins with the PNG signature but is cut short. It exists, yet AddIcon does not
    // take it, so the icon is registered and fetched.
    damaged.write("\x89PNG\r\n\x1a\n cut short");
    damaged.close();

    TTarvikIcons icons(m_session);
    const TTileImage tile = addTile(u"Firma"_s);
    icons.AddIcon(tile, 2, u"DEMO_FIRMA"_s);
    QCOMPARE(icons.IconCount(), 1);
    QCOMPARE(tile.Image(), defaultPicture());
    icons.LoadIcons();
    QCOMPARE(int(m_transport->Calls().size()), 1);
    // After the load the file decodes, and the tile shows that same picture.
    QVERIFY(!TTarvikIcons::CachedIcon(m_dir->path(), u"DEMO_FIRMA"_s, u"2"_s).isNull());
    QCOMPARE(tile.Image(), TTarvikIcons::CachedIcon(m_dir->path(), u"DEMO_FIRMA"_s, u"2"_s));
}

void TarvikIconsTest::unreachableServerStopsTheLoadingCleanly()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // Listening and then closing at once gives a local port where nobody listens.
    const quint16 deadPort = closed.serverPort();
    closed.close();

    HostWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool panelUp = true;
    // From the second call on, the server is gone: the calls go to a port where nobody listens.
    m_transport->BeforeCall = [&](KorvexEndpoint& endpoint, const KorvexCall&, int number) {
        panelUp = panelUp && window.Panel()->isVisible();
        if (number >= 2)
            endpoint.port = QString::number(deadPort);
    };

    TTarvikIcons icons(m_session);
    const QList<TTileImage> tiles{addTile(u"1"_s), addTile(u"2"_s), addTile(u"3"_s)};
    for (int id = 1; id <= 3; ++id)
        icons.AddIcon(tiles[id - 1], id, u"DEMO_FIRMA"_s);
    // Returns the failure text instead of throwing, and hides the panel once loading stops.
    const QString failure = icons.LoadIconsBehindPanel(window);

    QVERIFY(!failure.isEmpty());
    QVERIFY(panelUp);
    QVERIFY(!window.Panel()->isVisible());
    // The first icon came; the server was gone for the second, and the third was not tried.
    QCOMPARE(int(m_transport->Calls().size()), 2);
    QVERIFY(tiles[0].Image() != defaultPicture());
    QCOMPARE(tiles[1].Image(), defaultPicture());
    QCOMPARE(tiles[2].Image(), defaultPicture());
    for (int j = 0; j < 3; ++j) {
        QVERIFY(!icons.IsSpinning(j));
        QCOMPARE(tiles[j].Rotation(), 360.0);
    }
    // A failed load removes no tile.
    QCOMPARE(m_model->Count(), 3);
    // Called directly, the failure reaches the caller.
    TTarvikIcons direct(m_session);
    // The hook is still installed and this is call 3, so it also goes to the dead port and
    // LoadIcons throws.
    direct.AddIcon(addTile(u"4"_s), 3, u"DEMO_FIRMA"_s);
    QVERIFY_THROWS_EXCEPTION(KorvexError, direct.LoadIcons());
}

QTEST_MAIN(TarvikIconsTest)
#include "tst_tarvik_icons.moc"
