/*
 * Signs in through TLogin against a local DemoServer over REST or TCP, and checks the page the
 * window lands on, what the session holds and which ERP methods were sent. The server and its
 * RecordingErp are created once in initTestCase and serve every test. Each test gets a fresh
 * ShellFixture in init, and cleanup waits for request jobs to drain before stopping it. The
 * recorder is cleared after the shell starts, so a test's method list holds only its own requests.
 * Most tests call login, then settle, then inspect the window, the recorder and errorShown.
 */
#include "erp/DemoErp.h"
#include "net/DemoServer.h"
#include "runner/RequestJob.h"
#include "ShellFixture.h"
#include "signin/TLogin.h"
#include "storage/TDictionaryTALNLang.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QMutex>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The demo ERP, with every method it is asked for written down so tests can tell which requests were sent.
class RecordingErp final : public KorvexRequestHandler
{
public:
    // Wraps a DemoErp built from the given options, so answers are those of the demo ERP and only
    // the recording is added.
    explicit RecordingErp(const DemoErpOptions& options) : m_erp(options) {}
    // Records the method name under the mutex. The lock is released before the demo ERP answers,
    // so answering is not serialized by the recorder.
    AnswerText Answer(const DemoRequest& request) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_methods.push_back(request.method);
        }
        return m_erp.Answer(request);
    }
    // Returns a copy taken under the lock, so callers can inspect it while requests keep arriving.
    [[nodiscard]] QStringList methods() const
    {
        QMutexLocker lock(&m_mutex);
        return m_methods;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_methods.clear();
    }

private:
    DemoErp m_erp;
    // Mutable so the const methods() can lock it.
    mutable QMutex m_mutex;
    QStringList m_methods;
};

} // namespace

class LoginTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signIn_data();
    void signIn();
    void wrongPasswordClosesOldSession();
    void backAboveProfilesAsksToSignOut();
    void lockedDatabase();
    void onlyDatabaseUsableAfterFailure();
    void translations_data();
    void translations();
    void translationsSurviveRestart();
    void damagedTranslationsFetchedAgain();
    void connectionFailureInInterfaceLanguage_data();
    void connectionFailureInInterfaceLanguage();
    void logout();
    void tourOverEachTransport_data();
    void tourOverEachTransport();

private:
    // Delegates to the current shell, which exists only between init and cleanup.
    TFormMain& form() { return m_shell->form(); }
    // Copies a profile into the window as a profile tap does and starts the sign-in.
    void login(const QString& user, const QString& database = {}, const QString& password = u"demo"_s,
               TTALNLoginProtocol protocol = TTALNLoginProtocol::tlpRest);
    // Taps a tile the way a user does.
    void tap(TTileListView* list, int row);
    // Waits until no request job is left and none follows.
    void settle();
    [[nodiscard]] TTileModel* databases() { return &m_shell->tileModel(u"lbDatabases"_s); }
    [[nodiscard]] QString errorShown();

    // Shared because the server is handed the same recorder at construction.
    std::shared_ptr<RecordingErp> m_erp;
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<ShellFixture> m_shell;
};

// Port 0 for both transports lets the system pick free ports. login reads the actual ports back
// from the server. A start failure fails the whole case with the server's error text.
void LoginTest::initTestCase()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    m_erp = std::make_shared<RecordingErp>(options.erp);
    m_server = std::make_unique<DemoServer>(options, m_erp);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void LoginTest::init()
{
    m_shell = std::make_unique<ShellFixture>();
    m_shell->start();
    // Cleared after start, so any requests made while the shell starts are not counted.
    m_erp->clear();
}

void LoginTest::cleanup()
{
    // Settling before stop keeps request jobs from outliving the window they report to.
    settle();
    m_shell->stop();
    m_shell.reset();
}

void LoginTest::login(const QString& user, const QString& database, const QString& password,
                      TTALNLoginProtocol protocol)
{
    TFormMain& f = form();
    f.Session().LoginName = user;
    f.Session().LoginPassword = password;
    f.Session().LoginDatabase = database;
    f.Session().LoginProtocol = protocol;
    // The scheme is upper-cased to the form the session field holds, as in the literal "HTTP" used
    // in the connection-failure test.
    f.Session().LoginHTTP = m_server->restScheme().toUpper();
    f.Session().LoginHost = m_server->host();
    // tlpRest uses the REST port; any other protocol uses the TCP port.
    f.Session().LoginPort = QString::number(protocol == TTALNLoginProtocol::tlpRest ? m_server->restPort()
                                                                            : m_server->tcpPort());
    TLogin::Login(f.Context());
}

void LoginTest::tap(TTileListView* list, int row)
{
    // An invalid rect means the row has no visible place in the view, and the tap would miss. The
    // click lands on the centre of the row's rect in the viewport.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QVERIFY(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Needs three checks in a row, 30 ms apart, that see no running job. Any job seen resets the
// count, so follow-up jobs started by finished ones are waited for too. For example, readings of
// 0, 0, 1 take the count to 1, 2, 0, and three more quiet readings are needed. Each wait for zero
// allows up to 20 seconds.
void LoginTest::settle()
{
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 20000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
}

// Returns the open error box's text and closes it. When no box is open it returns an empty string,
// so tests can assert that no error was shown.
QString LoginTest::errorShown()
{
    QMessageBox* box = m_shell->openBox(u"MessageError"_s);
    const QString text = box ? box->text() : QString();
    if (box)
        box->close();
    return text;
}

// fixedDatabase is passed as the login database. An empty error means none is expected, "*" means
// any non-empty server text, and anything else must match exactly.
void LoginTest::signIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("fixedDatabase");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("databaseTiles");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("error");

    QTest::newRow("several databases: the user chooses")
        << u"novak"_s << u"demo"_s << QString() << u"TabItemDatabases"_s << 3 << false << QString();
    QTest::newRow("the built-in demo profile's user")
        << u"Vandri"_s << u"Vandri@70861"_s << QString() << u"TabItemDatabases"_s << 3 << false << QString();
    QTest::newRow("one database: opened at once")
        << u"svobodova"_s << u"demo"_s << QString() << u"TabItemAgendas"_s << 1 << true << QString();
    QTest::newRow("fixed database: opened though none is listed")
        << u"host"_s << u"demo"_s << u"DEMO_FIRMA"_s << u"TabItemAgendas"_s << 0 << true << QString();
    QTest::newRow("no database: the server's message")
        << u"nikdo"_s << u"demo"_s << QString() << u"TabItemProfiles"_s << 0 << false << u"*"_s;
    QTest::newRow("wrong password")
        << u"novak"_s << u"wrong"_s << QString() << u"TabItemProfiles"_s << 0 << false
        << u"Neplatné uživatelské jméno nebo heslo."_s;
}

// With a session hash already set, a failed login sends Login and then Logout. The earlier hash
// value is still in the session afterwards.
void LoginTest::wrongPasswordClosesOldSession()
{
    form().Session().SessionHash = u"0123456789ABCDEF"_s;
    login(u"novak"_s, QString(), u"wrong"_s);
    settle();
    QCOMPARE(m_erp->methods(), (QStringList{u"Login"_s, u"Logout"_s}));
    QCOMPARE(errorShown(), u"Neplatné uživatelské jméno nebo heslo."_s);
    QCOMPARE(form().Session().SessionHash, u"0123456789ABCDEF"_s);
}

void LoginTest::signIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, fixedDatabase);
    QFETCH(QString, page);
    QFETCH(int, databaseTiles);
    QFETCH(bool, opened);
    QFETCH(QString, error);

    login(user, fixedDatabase, password);
    settle();

    QCOMPARE(form().ActivePage()->objectName(), page);
    QCOMPARE(databases()->Count(), databaseTiles);
    // The database list stays enabled in every row, failures included.
    QVERIFY(m_shell->tiles(u"lbDatabases"_s)->isEnabled());
    const QStringList sent = m_erp->methods();
    QCOMPARE(sent.value(0), u"Login"_s);
    // A wrong password stops after Login; every other row expects GetDatabases as the second
    // request.
    if (error != u"Neplatné uživatelské jméno nebo heslo."_s)
        QCOMPARE(sent.value(1), u"GetDatabases"_s); // also sent for a fixed database
    QCOMPARE(sent.contains(u"ChangeDatabase"_s), opened);
    QCOMPARE(sent.contains(u"GetMainTree"_s), opened);
    if (opened) {
        // Without a fixed database only the single-database row opens, and it expects DEMO_FIRMA.
        QCOMPARE(form().Session().CurrentDatabaseName, fixedDatabase.isEmpty() ? u"DEMO_FIRMA"_s : fixedDatabase);
        QVERIFY(!form().Session().SessionHash.isEmpty());
    }
    const QString shown = errorShown();
    if (error == u"*"_s)
        QVERIFY2(!shown.isEmpty(), "the server's reason is shown");
    else
        QCOMPARE(shown, error);
}

// The archive is found by its ItemData rather than by position, so the order of the tiles does not
// matter.
void LoginTest::lockedDatabase()
{
    login(u"novak"_s);
    settle();
    QCOMPARE(databases()->Count(), 3);
    int archive = -1;
    for (int row = 0; row < databases()->Count(); ++row) {
        if (databases()->Tile(row).ItemData == u"ARCHIV_2019"_s)
            archive = row;
    }
    QVERIFY(archive >= 0);
    QCOMPARE(databases()->Tile(archive).TileTitle, u"Archiv 2019"_s);

    // The tap goes through the list's own click signal, as a user's would.
    Q_EMIT TTileList::Of(m_shell->tiles(u"lbDatabases"_s))->itemClick(archive);
    settle();
    // The error text must contain the word checked here. The window then falls back to the
    // profiles with no current database and an enabled list.
    QVERIFY(errorShown().contains(u"zamčena"_s));
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemProfiles"));
    QVERIFY(m_shell->tiles(u"lbDatabases"_s)->isEnabled());
    QVERIFY(form().Session().CurrentDatabaseName.isEmpty());
}

// The one database opens at once; when that fails, its tile stays usable and a tap tries again.
void LoginTest::onlyDatabaseUsableAfterFailure()
{
    login(u"archiv"_s);
    settle();
    QCOMPARE(databases()->Count(), 1);
    QVERIFY(m_shell->tiles(u"lbDatabases"_s)->isEnabled());
    // The only database is opened once on its own after sign-in, and that attempt fails.
    QCOMPARE(m_erp->methods().count(u"ChangeDatabase"_s), 1);
    // Every visible message box is closed, whatever its name, before the retry.
    for (QMessageBox* box : form().findChildren<QMessageBox*>()) {
        if (box->isVisible())
            box->close();
    }
    settle();

    form().SetActivePage(form().Page(u"TabItemDatabases"));
    tap(m_shell->tiles(u"lbDatabases"_s), 0);
    settle();
    // A second ChangeDatabase shows the tap really retried.
    QCOMPARE(m_erp->methods().count(u"ChangeDatabase"_s), 2);
    QVERIFY(m_shell->tiles(u"lbDatabases"_s)->isEnabled());
}

// The last language and version are put into the session as saved values before signing in.
// fetched says whether GetTranslatedText is expected.
void LoginTest::translations_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("lastLanguage");
    QTest::addColumn<QString>("lastVersion");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("Czech user: never asked") << u"novak"_s << u"ne"_s << QString() << false;
    QTest::newRow("English user, first time") << u"smith"_s << u"ne"_s << QString() << true;
    QTest::newRow("same language and version, nothing saved: fetched") << u"smith"_s << u"2"_s << u"1"_s << true;
    QTest::newRow("server upgraded: fetched again") << u"smith"_s << u"2"_s << u"0"_s << true;
}

void LoginTest::translations()
{
    QFETCH(QString, user);
    QFETCH(QString, lastLanguage);
    QFETCH(QString, lastVersion);
    QFETCH(bool, fetched);

    form().Session().UzivJazykDB = lastLanguage;
    form().Session().VerzeBirch = lastVersion;
    login(user, u"DEMO_FIRMA"_s);
    settle();

    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(m_erp->methods().contains(u"GetTranslatedText"_s), fetched);
    // The texts file exists afterwards in every row, including the Czech user's.
    QVERIFY(QFile::exists(QDir(form().Context().DataFolderPath()).filePath(u"hlasky.dat"_s)));
    // The session's version becomes "1" in every row, whatever was set before.
    QCOMPARE(form().Session().VerzeBirch, u"1"_s);
    // The session's language becomes "2" for smith and "1" for the other user.
    QCOMPARE(form().Session().UzivJazykDB, user == u"smith"_s ? u"2"_s : u"1"_s);
    if (fetched)
        QCOMPARE(form().Text(u"xLensOdhlasitQ"_s), u"Log out?"_s);
}

void LoginTest::translationsSurviveRestart()
{
    login(u"smith"_s, u"DEMO_FIRMA"_s);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(m_erp->methods().count(u"GetTranslatedText"_s), 1);
    QVERIFY(m_shell->openMainMenu().contains(u"Log out"_s));

    // The next start reads the language and version of this check from the settings file and the texts from
    // hlasky.dat; the built-in Czech texts the window starts with must not replace them.
    m_shell->restart();
    m_erp->clear();
    // Right after the restart, before any sign-in, the window shows the built-in Czech text.
    QCOMPARE(form().Text(u"xLensOdhlasitQ"_s), u"Odhlásit?"_s);
    login(u"smith"_s, u"DEMO_FIRMA"_s);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    // GetUserInfo is still sent; GetTranslatedText is not, because the saved language and version
    // match and the saved texts load.
    QVERIFY(m_erp->methods().contains(u"GetUserInfo"_s));
    QVERIFY(!m_erp->methods().contains(u"GetTranslatedText"_s));
    QCOMPARE(form().Text(u"xLensOdhlasitQ"_s), u"Log out?"_s);
    QVERIFY(m_shell->openMainMenu().contains(u"Log out"_s));
}

void LoginTest::damagedTranslationsFetchedAgain()
{
    const QDir folder(form().Context().DataFolderPath());
    const QString texts = folder.filePath(u"hlasky.dat"_s);
    const QByteArray damaged("\x05{\"xL", 5); // a prefix promising more than the file holds
    {
        QFile file(texts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // The saved language and version match, so only the damaged file can cause the fetch.
    form().Session().UzivJazykDB = u"2"_s;
    form().Session().VerzeBirch = u"1"_s;
    login(u"smith"_s, u"DEMO_FIRMA"_s);
    settle();

    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(m_erp->methods().count(u"GetTranslatedText"_s), 1);
    QCOMPARE(form().Text(u"xLensOdhlasitQ"_s), u"Log out?"_s);
    // The damaged bytes are kept byte for byte beside the texts file under a .damaged suffix.
    QFile kept(texts + u".damaged"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    // A fresh dictionary loads the rewritten file, showing the fetched texts were saved and not
    // only held in memory.
    TDictionaryTALNLang saved;
    QVERIFY(saved.LoadFromFile(texts));
    QCOMPARE(saved.GetMessage(u"xLensOdhlasitQ"_s), u"Log out?"_s);
}

// Each message is a prefix with %1 for host and port, ending at the opening parenthesis, and is
// compared with startsWith.
void LoginTest::connectionFailureInInterfaceLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::addColumn<QString>("message");

    QTest::newRow("Czech window, REST") << 0 << TTALNLoginProtocol::tlpRest << u"Nelze se spojit se serverem %1 ("_s;
    QTest::newRow("Czech window, TCP") << 0 << TTALNLoginProtocol::tlpDataSnap
                                       << u"Nelze se spojit se serverem %1 ("_s;
    QTest::newRow("Slovak window, REST") << 1 << TTALNLoginProtocol::tlpRest
                                         << u"Nepodarilo sa spojiť so serverom %1 ("_s;
    QTest::newRow("English window, TCP") << 2 << TTALNLoginProtocol::tlpDataSnap
                                         << u"Cannot reach the server %1 ("_s;
}

void LoginTest::connectionFailureInInterfaceLanguage()
{
    QFETCH(int, language);
    QFETCH(TTALNLoginProtocol, protocol);
    QFETCH(QString, message);

    // A port that was free a moment ago: nothing listens on it.
    quint16 closedPort = 0;
    {
        // The probe closes at the end of the scope, which frees the port, so a connection to it is
        // refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // The language is chosen before signing in, so the failure text follows it.
    m_shell->choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(language);
    TFormMain& f = form();
    f.Session().LoginName = u"novak"_s;
    f.Session().LoginPassword = u"demo"_s;
    f.Session().LoginDatabase.clear();
    f.Session().LoginProtocol = protocol;
    f.Session().LoginHTTP = u"HTTP"_s;
    f.Session().LoginHost = u"127.0.0.1"_s;
    f.Session().LoginPort = QString::number(closedPort);
    TLogin::Login(f.Context());
    settle();

    const QString shown = errorShown();
    const QString expected = message.arg(u"127.0.0.1:"_s + QString::number(closedPort));
    QVERIFY2(shown.startsWith(expected), qPrintable(shown));
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemProfiles"));
}

void LoginTest::logout()
{
    login(u"novak"_s);
    settle();
    const QString hash = form().Session().SessionHash;
    QVERIFY(!hash.isEmpty());
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatabases"));

    // No: nothing changes.
    TLogin::MenuLogoutClick(form().Context());
    QMessageBox* question = m_shell->openBox(TLogin::LogoutQuestionName);
    QVERIFY(question);
    // The question is window-modal, and No is its default button.
    QCOMPARE(question->windowModality(), Qt::WindowModal);
    QCOMPARE(static_cast<QAbstractButton*>(question->defaultButton()), question->button(QMessageBox::No));
    question->button(QMessageBox::No)->click();
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatabases"));
    QCOMPARE(form().Session().SessionHash, hash);
    QVERIFY(!m_erp->methods().contains(u"Logout"_s));

    // Yes: the profiles at once, the session gone once the server has answered.
    TLogin::MenuLogoutClick(form().Context());
    question = m_shell->openBox(TLogin::LogoutQuestionName);
    QVERIFY(question);
    question->button(QMessageBox::Yes)->click();
    // Yes moves to the profiles at once, before settling. The session hash is cleared only after
    // the server answers Logout.
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemProfiles"));
    settle();
    QVERIFY(m_erp->methods().contains(u"Logout"_s));
    QVERIFY(form().Session().SessionHash.isEmpty());
    // A normal sign-out shows no error box.
    QVERIFY(errorShown().isEmpty());

    // Signed out, the menu entry only says so.
    TLogin::MenuLogoutClick(form().Context());
    QVERIFY(m_shell->openBox(u"MessageLogoutUnavailable"_s));
    QVERIFY(!m_shell->openBox(TLogin::LogoutQuestionName));
}

void LoginTest::backAboveProfilesAsksToSignOut()
{
    login(u"novak"_s);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatabases"));
    // The back button is visible on the databases page, and it asks the same sign-out question as
    // the menu.
    QVERIFY(form().ButtonBack()->isVisible());
    form().ButtonBack()->click();
    QMessageBox* question = m_shell->openBox(TLogin::LogoutQuestionName);
    QVERIFY(question);
    question->button(QMessageBox::Yes)->click();
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemProfiles"));
    QVERIFY(form().Session().SessionHash.isEmpty());
}

void LoginTest::tourOverEachTransport_data()
{
    QTest::addColumn<TTALNLoginProtocol>("protocol");
    QTest::newRow("REST") << TTALNLoginProtocol::tlpRest;
    QTest::newRow("TCP") << TTALNLoginProtocol::tlpDataSnap;
}

// What a user does first: sign in, pick a database, see its icons and agendas, switch database from the menu
// and sign out, over either transport.
void LoginTest::tourOverEachTransport()
{
    QFETCH(TTALNLoginProtocol, protocol);
    login(u"novak"_s, QString(), u"demo"_s, protocol);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatabases"));
    QCOMPARE(databases()->Count(), 3);
    // Icons are requested while the databases are listed, and the first tile gets an image.
    QVERIFY(m_erp->methods().contains(u"GetIcon"_s));
    QVERIFY(!databases()->Tile(0).TileImage.isNull());

    tap(m_shell->tiles(u"lbDatabases"_s), 0);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(form().Session().CurrentDatabaseName, u"DEMO_FIRMA"_s);
    // Opening a database fills the agenda list with more than nine tiles.
    QVERIFY(m_shell->tileModel(u"lbAgendas"_s).Count() > 9);

    // Switching database moves to the databases page without waiting for any request.
    TLogin::MenuChangeDatabaseClick(form().Context());
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemDatabases"));
    // Row 1 is the second database, expected to be DEMO_SK.
    tap(m_shell->tiles(u"lbDatabases"_s), 1);
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemAgendas"));
    QCOMPARE(form().Session().CurrentDatabaseName, u"DEMO_SK"_s);

    TLogin::MenuLogoutClick(form().Context());
    QMessageBox* question = m_shell->openBox(TLogin::LogoutQuestionName);
    QVERIFY(question);
    question->button(QMessageBox::Yes)->click();
    settle();
    QCOMPARE(form().ActivePage(), form().Page(u"TabItemProfiles"));
    QVERIFY(form().Session().SessionHash.isEmpty());
    QVERIFY(errorShown().isEmpty());
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
