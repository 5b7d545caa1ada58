/*
 * Drives the real main window through ShellFixture, each test on a fresh data folder, and checks
 * the profile list and the profile editor. The helpers in the anonymous namespace find the screen,
 * its tile model and its widgets by object name. Tests change the store directly or click buttons
 * and call the screen's slots, then compare the tile titles and what ProfilesFile reads back from
 * disk. Some tests restart the shell to show that changes persist. The two demo tests run against
 * DemoServer instances on free ports.
 */
#include "AppScreens.h"
#include "net/DemoServer.h"
#include "appsettings/TAppSettingsScreen.h"
#include "runner/RequestJob.h"
#include "shell/TFormMain.h"
#include "ShellFixture.h"
#include "signin/TProfileEditor.h"
#include "signin/TProfilesScreen.h"
#include "storage/DataFolder.h"
#include "storage/ProfilesFile.h"
#include "storage/TrustedCertificates.h"
#include "storage/TTarvikProfiles.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The profile list and the profile screen of the real window, on a data folder of its own.
class TestProfiles final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartShowsTheDemoProfile();
    void tapCopiesTheProfileIntoTheSignIn();
    void editModeCommandsSurviveARestart();
    void deletingTheOnlyProfileBringsTheDemoBack();
    void validationStopsAtTheFirstFailure_data();
    void validationStopsAtTheFirstFailure();
    void newProfileFromTheScreenBecomesATile();
    void demoFolderSignsInOverEachTransport();
    void demoFolderSignsInOnEveryRun();
    void forgettingTheRememberedCertificateAsksFirst();
    void iconButtonsAreDrawnAndNamed();
};

namespace {

// findChild returns the first TProfilesScreen under the form, or nullptr; the helpers below
// dereference the result without checking.
TProfilesScreen* screen(const TFormMain& form)
{
    return form.findChild<TProfilesScreen*>();
}

// The model belongs to the screen, so this pointer is only good while that form lives.
TTileModel* tiles(const TFormMain& form)
{
    return &screen(form)->Model();
}

// Collects the titles in row order, so one QCOMPARE checks both the contents and the order of the
// list.
QStringList titles(const TFormMain& form)
{
    QStringList out;
    for (int row = 0; row < tiles(form)->Count(); ++row)
        out << tiles(form)->Tile(row).TileTitle;
    return out;
}

// The user name is the name with a "u" in front, so "Sklad" gives "uSklad", which
// tapCopiesTheProfileIntoTheSignIn expects to reach the session.
TTarvikProfile profile(const QString& name)
{
    TTarvikProfile p;
    p.Name = name;
    p.UserName = u"u"_s + name;
    p.Password = u"secret"_s;
    p.Server = u"erp.example"_s;
    return p;
}

// Three profiles A, B, C in this order; the list shows them.
void threeProfiles(TFormMain& form)
{
    // A failing QVERIFY here returns only from this helper; the calling test is marked failed but
    // keeps running.
    TTarvikProfiles& store = *form.Session().Profiles;
    // The IDs are taken before A, B and C are stored, so the loop below deletes only the profiles
    // that were there before, and the store is never left empty along the way.
    const QList<qint32> ids = store.OrderedIDs();
    for (const char16_t* name : {u"A", u"B", u"C"})
        QVERIFY(store.StoreProfile(profile(QString::fromUtf16(name))).ok());
    for (qint32 id : ids)
        QVERIFY(store.DeleteProfile(id).ok());
    // Rebuilds the tiles from the store after the direct store edits above.
    screen(form)->ShowProfiles();
    QCOMPARE(titles(form), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

// Looks the button up by object name on the profiles page; callers dereference the result, so a
// renamed button crashes the test.
QToolButton* roundButton(const TFormMain& form, const QString& name)
{
    return form.Page(u"TabItemProfiles")->findChild<QToolButton*>(name);
}

void setField(const TFormMain& form, const QString& name, const QString& text)
{
    auto* edit = form.Page(u"TabItemProfile")->findChild<QLineEdit*>(name);
    // The field name becomes the failure text, so a missing editor is named in the log.
    QVERIFY2(edit, qPrintable(name));
    edit->setText(text);
}

// Waits until no request job is left and none follows.
void settle()
{
    // The loop ends only after three checks in a row, 30 ms apart, that find no running job. A job
    // that starts in a gap resets the count, and each check waits up to 20 s for the count to
    // reach zero.
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 20000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
}

std::unique_ptr<DemoServer> startDemoServer()
{
    DemoServerOptions options;
    options.restPort = 0; // free ports, as --demo takes them
    options.tcpPort = 0;
    auto server = std::make_unique<DemoServer>(options);
    QString error;
    // A failed start only warns; callers check isRunning() themselves.
    if (!server->Start(&error))
        qWarning() << "the demo server did not start:" << error;
    return server;
}

void clickOk(const TFormMain& form)
{
    auto* ok = form.Page(u"TabItemProfile")->findChild<QPushButton*>(u"btnProfileOk"_s);
    QVERIFY(ok);
    ok->click();
}

} // namespace

void TestProfiles::firstStartShowsTheDemoProfile()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // The first start lands on the profile list.
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfiles"));
    QCOMPARE(tiles(form)->Count(), 1);
    // The tag is the demo profile's ID, 2, which the file read below also shows.
    QCOMPARE(tiles(form)->Tile(0).Tag, 2);
    QCOMPARE(tiles(form)->Tile(0).TileTitle, form.Text(u"xLensTkBCloud"_s));
    // New and Delete are shown only in edit mode.
    for (const QString& name : {u"crProfilesButtonNew"_s, u"crProfilesButtonDelete"_s})
        QVERIFY(!roundButton(form, name)->isVisible());

    // The fixture's own data folder, so the file holds only what this run wrote.
    const QString file = DataFolder(shell.dataDir().path()).profilesFile();
    const ProfilesFile::ReadOutcome read = ProfilesFile::Read(file);
    QVERIFY(read.ok());
    QCOMPARE(read.content.version, 5);
    QCOMPARE(read.content.profiles.size(), 1);
    const TTarvikProfile& demo = read.content.profiles.first();
    QCOMPARE(demo.ID, 2);
    QCOMPARE(demo.Position, 0);
    QCOMPARE(demo.Port, 211);
    QCOMPARE(demo.Protocol, TTALNLoginProtocol::tlpDataSnap);
    QCOMPARE(demo.UserName, form.Text(u"xLensVandri"_s));
    QCOMPARE(demo.Password, form.Text(u"xLensVandri1234"_s));
    // Scrambled on disk: neither credential appears as UTF-16 text.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    for (const QString& secret : {demo.UserName, demo.Password})
        QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)));
    // 26 bytes are the 13 UTF-16 code units of the literal, so the version key is stored as plain
    // UTF-16 while the credentials are not.
    QVERIFY(bytes.contains(QByteArray(reinterpret_cast<const char*>(u"\"Version\":\"5\""), 26)));
}

void TestProfiles::tapCopiesTheProfileIntoTheSignIn()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    TTarvikProfile p = profile(u"Sklad"_s);
    p.Domain = u"corp"_s;
    p.Database = u"Firma"_s;
    p.Server = u"127.0.0.1"_s;
    p.Port = 1; // nobody listens: the sign-in the tap starts ends at once
    p.Protocol = TTALNLoginProtocol::tlpRest;
    p.HTTP = u"HTTPS"_s;
    p.Landing = 1;
    // The demo tile stays at row 0, so the new profile is at row 1.
    QVERIFY(form.Session().Profiles->StoreProfile(p).ok());
    screen(form)->ShowProfiles();
    TTileList* list = &screen(form)->Tiles();

    // With a tile checked, a tap only ends edit mode.
    screen(form)->EditProfiles();
    // EditProfiles enters edit mode with a tile checked.
    QVERIFY(screen(form)->CheckedRow() >= 0);
    // This first tap only leaves edit mode: no request job starts and the session gets no profile.
    emit list->itemClick(1);
    QVERIFY(screen(form)->CheckedRow() < 0);
    QCOMPARE(TRequestJobs::RunningCount(), 0);
    QVERIFY(form.Session().LoginProfile.isEmpty());

    emit list->itemClick(1);
    // QTRY_VERIFY polls until the error box opens, because the failed connection is reported
    // later, not at the tap.
    QTRY_VERIFY(shell.openBox(u"MessageError"_s)); // the sign-in ran and could not reach the server
    QCOMPARE(form.Session().LoginProfile, u"Sklad"_s);
    QCOMPARE(form.Session().LoginDomain, u"corp"_s);
    QCOMPARE(form.Session().LoginName, u"uSklad"_s);
    QCOMPARE(form.Session().LoginPassword, u"secret"_s);
    QCOMPARE(form.Session().LoginDatabase, u"Firma"_s);
    QCOMPARE(form.Session().LoginHost, u"127.0.0.1"_s);
    // The session keeps the port as text.
    QCOMPARE(form.Session().LoginPort, u"1"_s);
    QCOMPARE(form.Session().LoginProtocol, TTALNLoginProtocol::tlpRest);
    QCOMPARE(form.Session().LoginHTTP, u"HTTPS"_s);
    QCOMPARE(form.Session().LoginLanding, 1);
}

void TestProfiles::editModeCommandsSurviveARestart()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    threeProfiles(form);

    // The long press (right button) checks a tile and shows the round buttons.
    emit screen(form)->Tiles().editModeRequest(0);
    QCOMPARE(tiles(form)->CheckedRow(), 0);
    QVERIFY(roundButton(form, u"crProfilesButtonDown"_s)->isVisible());
    roundButton(form, u"crProfilesButtonUp"_s)->click(); // first stays first
    QCOMPARE(titles(form), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // Down on row 0 swaps A and B.
    roundButton(form, u"crProfilesButtonDown"_s)->click();
    QCOMPARE(titles(form), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    QCOMPARE(tiles(form)->CheckedRow(), 1); // the check follows the tile
    // Calls the slot directly; this first call moves A from row 1 to row 2, and the second call
    // finds A already last.
    screen(form)->OnMenuDownClick();
    screen(form)->OnMenuDownClick(); // last stays last
    QCOMPARE(titles(form), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    QCOMPARE(tiles(form)->CheckedRow(), 2);

    // Delete asks first; No keeps everything.
    roundButton(form, u"crProfilesButtonDelete"_s)->click();
    QMessageBox* question = shell.openBox(u"MessageDeleteProfile"_s);
    QVERIFY(question);
    QCOMPARE(question->text(), form.Text(u"xLensOpravduSiPrejZmazVybranyProf"_s));
    question->button(QMessageBox::No)->click();
    QCOMPARE(titles(form), (QStringList{u"B"_s, u"C"_s, u"A"_s}));

    screen(form)->EditProfiles(); // the first tile, B
    screen(form)->OnMenuDeleteProfileClick();
    // QTRY_VERIFY waits in case the question opens a little later.
    QTRY_VERIFY(shell.openBox(u"MessageDeleteProfile"_s));
    shell.openBox(u"MessageDeleteProfile"_s)->button(QMessageBox::Yes)->click();
    QCOMPARE(titles(form), (QStringList{u"C"_s, u"A"_s}));
    QVERIFY(screen(form)->CheckedRow() < 0); // the list was shown afresh

    // The restart reads the profiles file again, so the order C, A came from disk.
    TFormMain& again = shell.restart();
    QCOMPARE(titles(again), (QStringList{u"C"_s, u"A"_s}));
}

void TestProfiles::deletingTheOnlyProfileBringsTheDemoBack()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // Mine is stored before the demo profile, ID 2, is deleted, so the store never becomes empty.
    QVERIFY(form.Session().Profiles->StoreProfile(profile(u"Mine"_s)).ok());
    QVERIFY(form.Session().Profiles->DeleteProfile(2).ok());
    screen(form)->ShowProfiles();
    QCOMPARE(titles(form), QStringList{u"Mine"_s});

    screen(form)->EditProfiles();
    // Deleting the last profile through the screen brings the demo profile back under ID 2, in the
    // list and in the file.
    screen(form)->OnMenuDeleteProfileClick();
    QVERIFY(shell.openBox(u"MessageDeleteProfile"_s));
    shell.openBox(u"MessageDeleteProfile"_s)->button(QMessageBox::Yes)->click();
    QCOMPARE(tiles(form)->Count(), 1);
    QCOMPARE(tiles(form)->Tile(0).Tag, 2);
    QCOMPARE(tiles(form)->Tile(0).TileTitle, form.Text(u"xLensTkBCloud"_s));
    const ProfilesFile::ReadOutcome read = ProfilesFile::Read(DataFolder(shell.dataDir().path()).profilesFile());
    QVERIFY(read.ok());
    QCOMPARE(read.content.profiles.size(), 1);
    QCOMPARE(read.content.profiles.first().ID, 2);
}

// Each row leaves exactly one earlier check to fail, which shows the order of the checks: password
// before name, name before user, host and port, and host before port. The "host empty" row has
// port "x", which would fail on its own, yet the host message comes first. "-5" and "65536" get
// the range message, while "12a" gets the not-a-number message.
void TestProfiles::validationStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("password and name empty") << u""_s << u""_s << u"u"_s << u"h"_s << u"80"_s
                                             << u"Heslo musí být vyplněno"_s;
    QTest::newRow("name empty") << u"p"_s << u""_s << u""_s << u""_s << u""_s << u"Název profilu musí být vyplněn"_s;
    QTest::newRow("user empty") << u"p"_s << u"n"_s << u""_s << u""_s << u""_s << u"Uživatel musí být vyplněn"_s;
    QTest::newRow("host empty") << u"p"_s << u"n"_s << u"u"_s << u""_s << u"x"_s << u"Adresa serveru musí být vyplněna"_s;
    QTest::newRow("port empty") << u"p"_s << u"n"_s << u"u"_s << u"h"_s << u""_s << u"Port musí být vyplněn"_s;
    QTest::newRow("port 12a") << u"p"_s << u"n"_s << u"u"_s << u"h"_s << u"12a"_s << u"Port musí být číslo"_s;
    QTest::newRow("port -5") << u"p"_s << u"n"_s << u"u"_s << u"h"_s << u"-5"_s
                             << u"Port musí být číslo od 1 do 65535."_s;
    QTest::newRow("port 65536") << u"p"_s << u"n"_s << u"u"_s << u"h"_s << u"65536"_s
                                << u"Port musí být číslo od 1 do 65535."_s;
}

void TestProfiles::validationStopsAtTheFirstFailure()
{
    QFETCH(QString, password);
    QFETCH(QString, name);
    QFETCH(QString, user);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, message);
    ShellFixture shell;
    TFormMain& form = shell.start();
    screen(form)->EditProfiles();
    // New is visible only in edit mode, hence EditProfiles first.
    roundButton(form, u"crProfilesButtonNew"_s)->click();
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfile"));
    setField(form, u"edtProfilePassword"_s, password);
    setField(form, u"edtProfileName"_s, name);
    setField(form, u"edtProfileUserName"_s, user);
    setField(form, u"edtProfileHost"_s, host);
    setField(form, u"edtProfilePort"_s, port);
    clickOk(form);
    QMessageBox* box = shell.openBox(u"MessageProfileInvalid"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), message);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfile"));
    // The editor stays open and the store still holds only the demo profile.
    QCOMPARE(form.Session().Profiles->Count(), 1);
}

void TestProfiles::newProfileFromTheScreenBecomesATile()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    screen(form)->EditProfiles();
    roundButton(form, u"crProfilesButtonNew"_s)->click();
    setField(form, u"edtProfileName"_s, u"Účtárna"_s);
    setField(form, u"edtProfileUserName"_s, u"eva"_s);
    setField(form, u"edtProfilePassword"_s, u"heslo"_s);
    setField(form, u"edtProfileHost"_s, u"10.0.0.5"_s);
    setField(form, u"edtProfilePort"_s, u"80"_s);
    auto* protocol = form.Page(u"TabItemProfile")->findChild<QComboBox*>(u"cboProfileProtocol"_s);
    auto* scheme = form.Page(u"TabItemProfile")->findChild<QComboBox*>(u"cboProfileHTTP"_s);
    // Index 2 is the entry that the end of this test finds stored as tlpRest; with it chosen, the
    // scheme combo is shown.
    protocol->setCurrentIndex(2);
    QVERIFY(!scheme->isHidden());
    // Index 1 is read back later as "HTTPS".
    scheme->setCurrentIndex(1);
    clickOk(form);
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfiles"));
    // The new profile comes after the demo tile.
    QCOMPARE(titles(form), (QStringList{form.Text(u"xLensTkBCloud"_s), u"Účtárna"_s}));

    // Edit brings the stored values back, and saving keeps the ID and place.
    screen(form)->EditProfiles();
    // EditProfiles checks the first tile, the demo one, and Down moves it below Účtárna; the
    // second EditProfiles then checks Účtárna.
    screen(form)->OnMenuDownClick();
    screen(form)->EditProfiles();
    screen(form)->OnMenuEditProfileClick();
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfile"));
    QCOMPARE(form.Page(u"TabItemProfile")->findChild<QLineEdit*>(u"edtProfileName"_s)->text(), u"Účtárna"_s);
    QCOMPARE(protocol->currentIndex(), 2);
    QCOMPARE(scheme->currentText(), u"HTTPS"_s);
    setField(form, u"edtProfileName"_s, u"Sklad"_s);
    clickOk(form);
    // The edited profile keeps its ID and its row 0 across the restart, under its new name.
    QCOMPARE(titles(shell.restart()), (QStringList{u"Sklad"_s, form.Text(u"xLensTkBCloud"_s)}));
    // The first ordered ID is the edited profile, since it sits at row 0.
    const TTarvikProfile* stored = shell.form().Session().Profiles->GetProfileByID(shell.form().Session().Profiles->OrderedIDs().first());
    QVERIFY(stored);
    QCOMPARE(stored->Port, 80);
    QCOMPARE(stored->Protocol, TTALNLoginProtocol::tlpRest);
    QCOMPARE(stored->HTTP, u"HTTPS"_s);
}

void TestProfiles::demoFolderSignsInOverEachTransport()
{
    QTemporaryDir dir;
    TAppOptions options;
    options.dataFolder = dir.path();
    options.programFilePath = u"/opt/lens/tarvik-lens"_s;
    options.demoHost = u"127.0.0.1"_s;
    options.demoRestPort = 40001;
    options.demoTcpPort = 40002;
    // Built without ShellFixture on an empty temporary folder. The demo options seed two profiles,
    // REST then DataSnap, each with its own port. Nothing listens on 40001 or 40002; the ports are
    // only copied into the profiles.
    TFormMain form(options, AppScreenModules());
    const QList<TTarvikProfile> profiles = form.Session().Profiles->OrderedProfiles();
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[0].Protocol, TTALNLoginProtocol::tlpRest);
    QCOMPARE(profiles[0].Port, 40001);
    QCOMPARE(profiles[1].Protocol, TTALNLoginProtocol::tlpDataSnap);
    QCOMPARE(profiles[1].Port, 40002);
    for (const TTarvikProfile& p : profiles) {
        QCOMPARE(p.Server, u"127.0.0.1"_s);
        QVERIFY(!p.UserName.isEmpty() && !p.Password.isEmpty());
    }
}

// Every run of the demo starts its server on other free ports; the demo folder's two tiles sign in on each run, and
// a profile the user added to the folder stays as it was.
void TestProfiles::demoFolderSignsInOnEveryRun()
{
    ShellFixture shell;
    // Must run before shell.start(), because the demo host and ports are read from the options
    // when the form is built.
    const auto useServer = [&shell](const DemoServer& server) {
        shell.options().demoHost = server.host();
        shell.options().demoRestPort = server.restPort();
        shell.options().demoTcpPort = server.tcpPort();
    };
    const auto signInOnEachTile = [&shell] {
        TFormMain& form = shell.form();
        // Only the first two rows are the demo tiles; the profile added later sits after them.
        QCOMPARE(titles(form).mid(0, 2), (QStringList{u"Demo REST"_s, u"Demo TCP"_s}));
        for (int row = 0; row < 2; ++row) {
            emit screen(form)->Tiles().itemClick(row);
            settle();
            QMessageBox* error = shell.openBox(u"MessageError"_s);
            // On failure the message names the tile and the error text.
            QVERIFY2(!error, qPrintable(titles(form).at(row) + u": "_s + (error ? error->text() : QString())));
            QCOMPARE(form.ActivePage(), form.Page(u"TabItemDatabases"));
            // Existing comment explains the Back press; the Yes below confirms the sign-out and
            // returns to the list.
            form.ButtonBack()->click(); // straight above the profiles: signs out after asking
            QMessageBox* question = shell.openBox(u"QuestionLogout"_s);
            QVERIFY(question);
            question->button(QMessageBox::Yes)->click();
            settle();
            QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfiles"));
        }
    };

    std::unique_ptr<DemoServer> first = startDemoServer();
    QVERIFY(first->isRunning());
    useServer(*first);
    shell.start();
    signInOnEachTile();
    // Mine points at the first server's REST port, which no longer serves after that server ends,
    // yet the profile must come back unchanged.
    TTarvikProfile mine = profile(u"Mine"_s);
    mine.Server = first->host();
    mine.Port = first->restPort();
    mine.Protocol = TTALNLoginProtocol::tlpRest;
    QVERIFY(shell.form().Session().Profiles->StoreProfile(mine).ok());

    // The next run: started while the first still holds its ports, so they surely differ; then the first ends.
    std::unique_ptr<DemoServer> second = startDemoServer();
    QVERIFY(second->isRunning());
    // The shell stops before the first server is freed, so no sign-in is left talking to it.
    shell.stop();
    first.reset();
    useServer(*second);
    shell.start();
    signInOnEachTile();
    const TTarvikProfile* kept = nullptr;
    for (const TTarvikProfile& p : shell.form().Session().Profiles->OrderedProfiles())
        kept = p.Name == u"Mine"_s ? shell.form().Session().Profiles->GetProfileByID(p.ID) : kept;
    QVERIFY(kept);
    // The port is still the first server's, so the new run rewrote only the demo tiles.
    QCOMPARE(kept->Port, qint32(mine.Port));
}

void TestProfiles::forgettingTheRememberedCertificateAsksFirst()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    // A store of its own on the same data folder that the app uses; the checks below read the
    // certificate through it.
    TrustedCertificates store(TrustedCertificates::FileIn(shell.dataDir().path()));
    const QString fingerprint = u"AB:CD"_s;
    // The first fingerprint seen for a host and port is remembered.
    QCOMPARE(store.TrustOnFirstUse(u"erp.example"_s, 8443, fingerprint).kind,
             TrustedCertificates::Verdict::Kind::Remembered);
    screen(form)->EditProfiles();
    roundButton(form, u"crProfilesButtonNew"_s)->click();
    // The host and port typed into the new profile match the remembered entry, which the forget
    // button then acts on.
    setField(form, u"edtProfileHost"_s, u"erp.example"_s);
    setField(form, u"edtProfilePort"_s, u"8443"_s);
    auto* forget = form.Page(u"TabItemProfile")->findChild<QPushButton*>(u"btnProfileForgetCertificate"_s);
    QVERIFY(forget);

    forget->click();
    QVERIFY(shell.openBox(u"MessageForgetCertificate"_s));
    shell.openBox(u"MessageForgetCertificate"_s)->button(QMessageBox::No)->click();
    // No leaves the remembered fingerprint as it was.
    QCOMPARE(store.Remembered(u"erp.example"_s, 8443).fingerprint, std::optional<QString>(fingerprint));

    forget->click();
    shell.openBox(u"MessageForgetCertificate"_s)->button(QMessageBox::Yes)->click();
    // Yes removes the entry and then reports it in a second box, and the editor stays open.
    QVERIFY(!store.Remembered(u"erp.example"_s, 8443).fingerprint.has_value());
    QVERIFY(shell.openBox(u"MessageCertificateForgotten"_s));
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfile"));
}

// The buttons that show a picture or a sign only: drawn whatever fonts the system has, and named for screen readers
// in the interface language.
void TestProfiles::iconButtonsAreDrawnAndNamed()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    auto* show = form.Page(u"TabItemProfile")->findChild<QPushButton*>(u"btnProfileShowPassword"_s);
    auto* password = form.Page(u"TabItemProfile")->findChild<QLineEdit*>(u"edtProfilePassword"_s);
    QVERIFY(show && password);
    QVERIFY2(show->text().isEmpty(), "no character that a font may lack");
    QVERIFY(!show->icon().isNull());
    const QImage hidden = show->icon().pixmap(24, QIcon::Normal, QIcon::Off).toImage();
    const QImage shown = show->icon().pixmap(24, QIcon::Normal, QIcon::On).toImage();
    // The Off and On states of the icon give different pictures at 24 pixels, so the button shows
    // whether the password is visible.
    QVERIFY(!hidden.isNull() && hidden != shown);
    QCOMPARE(show->accessibleName(), u"Zobrazit heslo"_s);
    QVERIFY(!show->accessibleDescription().isEmpty());
    QCOMPARE(password->accessibleName(), u"Heslo"_s);
    // Each click toggles the echo mode and swaps the button's accessible name.
    show->click();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(show->accessibleName(), u"Skrýt heslo"_s);
    show->click();
    QCOMPARE(password->echoMode(), QLineEdit::Password);

    const QStringList buttons{u"crProfilesButtonNew"_s, u"crProfilesButtonEdit"_s, u"crProfilesButtonDelete"_s,
                              u"crProfilesButtonUp"_s, u"crProfilesButtonDown"_s};
    const auto names = [&] {
        QStringList out;
        for (const QString& name : buttons) {
            QToolButton* button = roundButton(form, name);
            out << button->accessibleName();
            // QVERIFY2 expands to a bare return, which cannot compile inside names(), since
            // names() returns a list; the immediately called lambda takes that return.
            [&] { QVERIFY2(!button->accessibleDescription().isEmpty(), qPrintable(name)); }();
            const QFontMetrics metrics(button->font());
            // Every character in a button's text must exist in that button's font; a button with
            // empty text passes.
            for (const char32_t sign : button->text().toUcs4())
                [&] { QVERIFY2(metrics.inFontUcs4(sign), qPrintable(name)); }();
        }
        return out;
    };
    QCOMPARE(names(), (QStringList{u"Nový profil"_s, u"Upravit profil"_s, u"Smazat profil"_s,
                                   u"Posunout profil nahoru"_s, u"Posunout profil dolů"_s}));
    // Index 2 of the settings language combo; after it, the names below are expected in English,
    // including those of the editor's password widgets.
    form.findChild<TAppSettingsScreen*>()->cmbDefaultLanguage()->setCurrentIndex(2);
    QCOMPARE(names(), (QStringList{u"New profile"_s, u"Edit profile"_s, u"Delete profile"_s, u"Move profile up"_s,
                                   u"Move profile down"_s}));
    QCOMPARE(show->accessibleName(), u"Show password"_s);
    QCOMPARE(password->accessibleName(), u"Password"_s);
}

// QTEST_MAIN creates the application object and runs each private slot as a test, with the _data
// slot feeding its test.
QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
