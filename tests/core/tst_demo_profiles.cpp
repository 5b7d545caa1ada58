// The demo data folder's profiles across runs: which profiles follow the demo server to its new ports, and which
// are left alone; the note that remembers them.
#include "storage/DemoFolderProfiles.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/TTarvikProfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two runs of the demo server on the same host but on different ports. Only the demo's own
// profiles may move to the second run's ports.
const TDemoEndpoint FirstRun{u"127.0.0.1"_s, 40001, 40002};
const TDemoEndpoint NextRun{u"127.0.0.1"_s, 50001, 50002};

// Builds a profile aimed at one server and port, with fixed login data, standing in for a profile
// the user made.
TTarvikProfile pointedAt(const QString& name, TTALNLoginProtocol protocol, const QString& server, qint32 port)
{
    TTarvikProfile profile;
    profile.Name = name;
    profile.UserName = u"user"_s;
    profile.Password = u"secret"_s;
    profile.Protocol = protocol;
    profile.Server = server;
    profile.Port = port;
    return profile;
}

} // namespace

class DemoProfilesTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextRunRepointsOnlyTheDemoProfiles_data();
    void nextRunRepointsOnlyTheDemoProfiles();
    void noteReadsBackAndRefusesOtherShapes();
};

void DemoProfilesTest::nextRunRepointsOnlyTheDemoProfiles_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("demo profiles follow, the user's own stays") << u"plain"_s;
    QTest::newRow("a demo profile the user pointed elsewhere stays") << u"repointed"_s;
    QTest::newRow("a deleted demo profile stays deleted") << u"deleted"_s;
    QTest::newRow("folder from before the note: known by name") << u"no note"_s;
    QTest::newRow("damaged note: known by name") << u"damaged note"_s;
}

void DemoProfilesTest::nextRunRepointsOnlyTheDemoProfiles()
{
    QFETCH(QString, situation);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"profiles.dat"_s);
    {
        TTarvikProfiles store(file);
        // The first call, with true, leaves the two demo profiles first in order, REST then TCP,
        // which the later checks rely on.
        QVERIFY(DemoFolderProfiles::Keep(store, dir.path(), FirstRun, true).ok());
        // The user's own profile on the same host, even on a port the demo server had.
        store.AddProfile(pointedAt(u"Mine"_s, TTALNLoginProtocol::tlpRest, u"127.0.0.1"_s, FirstRun.restPort));
        // The ID of the second profile in order, the demo TCP profile.
        const qint32 tcp = store.OrderedIDs().at(1);
        if (situation == u"repointed"_s) {
            TTarvikProfile moved = *store.GetProfileByID(tcp);
            moved.Server = u"erp.example"_s;
            // Adding a profile with an existing ID replaces that profile, here with only the
            // server changed, as the later count of three profiles shows.
            store.AddProfile(moved);
        }
        if (situation == u"deleted"_s)
            QVERIFY(store.DeleteProfile(tcp).ok());
        // The store is saved and dropped at the closing brace, so the next run starts from the
        // file alone.
        QVERIFY(store.SaveProfiles().ok());
    }
    const QString note = DemoFolderProfiles::NoteFile(dir.path());
    if (situation == u"no note"_s)
        QVERIFY(QFile::remove(note));
    if (situation == u"damaged note"_s)
        QVERIFY(LengthPrefixed::WriteFile(note, u"{\"Host\":7}"_s, LengthPrefixed::Encoding::Utf8).ok());

    TTarvikProfiles store(file);
    QVERIFY(store.LoadProfiles().ok());
    // On the new ports, Keep must move the demo profiles it still recognises. It must leave Mine
    // on the port it shares with the first run's demo server.
    QVERIFY(DemoFolderProfiles::Keep(store, dir.path(), NextRun, false).ok());
    const QList<TTarvikProfile> profiles = store.OrderedProfiles();
    QCOMPARE(profiles.first().Name, u"Demo REST"_s);
    QCOMPARE(profiles.first().Port, qint32(NextRun.restPort));
    QCOMPARE(profiles.last().Name, u"Mine"_s);
    QCOMPARE(profiles.last().Port, qint32(FirstRun.restPort));
    if (situation == u"deleted"_s) {
        QCOMPARE(profiles.size(), 2);
    } else {
        QCOMPARE(profiles.at(1).Name, u"Demo TCP"_s);
        // A demo profile the user pointed elsewhere keeps both its server and its old port.
        QCOMPARE(profiles.at(1).Server, situation == u"repointed"_s ? u"erp.example"_s : NextRun.host);
        QCOMPARE(profiles.at(1).Port, qint32(situation == u"repointed"_s ? FirstRun.tcpPort : NextRun.tcpPort));
    }

    // Written through: a third run finds the profiles and the note of the second.
    TTarvikProfiles reread(file);
    QVERIFY(reread.LoadProfiles().ok());
    QCOMPARE(reread.OrderedProfiles(), profiles);
    const LengthPrefixed::ReadResult read = LengthPrefixed::ReadFile(note, LengthPrefixed::Encoding::Utf8);
    QVERIFY(read.ok());
    const std::optional<TDemoNote> remembered = DemoFolderProfiles::ParseNote(read.text);
    QVERIFY(remembered);
    QCOMPARE(remembered->server, NextRun);
    // The note lists both demo profiles unless one was deleted or pointed elsewhere. In that case
    // only the other one stays remembered.
    QCOMPARE(remembered->ids.size(), qsizetype(situation == u"plain"_s || situation.contains(u"note"_s) ? 2 : 1));
}

void DemoProfilesTest::noteReadsBackAndRefusesOtherShapes()
{
    const TDemoNote note{NextRun, {2, 3}};
    QCOMPARE(DemoFolderProfiles::ParseNote(DemoFolderProfiles::NoteJson(note)), std::optional<TDemoNote>(note));
    // Each text is wrong in one way: empty, not an object, a zero port, a port above 65535, an ID
    // given as text, a negative ID, or no Profiles member.
    for (const QString& text : {u""_s, u"[]"_s, u"{\"Host\":\"h\",\"RestPort\":0,\"TcpPort\":2,\"Profiles\":[]}"_s,
                                u"{\"Host\":\"h\",\"RestPort\":1,\"TcpPort\":70000,\"Profiles\":[]}"_s,
                                u"{\"Host\":\"h\",\"RestPort\":1,\"TcpPort\":2,\"Profiles\":[\"2\"]}"_s,
                                u"{\"Host\":\"h\",\"RestPort\":1,\"TcpPort\":2,\"Profiles\":[-1]}"_s,
                                u"{\"Host\":\"h\",\"RestPort\":1,\"TcpPort\":2}"_s})
        QVERIFY2(!DemoFolderProfiles::ParseNote(text), qPrintable(text));
}

QTEST_MAIN(DemoProfilesTest)
#include "tst_demo_profiles.moc"
