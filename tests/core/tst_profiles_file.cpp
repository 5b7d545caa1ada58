// profiles.dat: version 5 as written, versions 1 to 4 read with their defaults and rewritten as version 5, and
// files that cannot be read whole kept aside before anything replaces them.
#include "protocol/CoreTexts.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/ProfilesFile.h"
#include "storage/ProfileTexts.h"
#include "storage/StorageTexts.h"
#include "storage/TALNCrypt.h"
#include "storage/TTarvikProfiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the whole file, or an empty array when it cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any old contents and succeeds only when every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Wraps JSON the way profiles.dat holds it: LengthPrefixed in UTF-16LE.
QByteArray container(const QString& json)
{
    return LengthPrefixed::Encode(json, LengthPrefixed::Encoding::Utf16LE);
}

// One line per profile, so a failing comparison shows which member differs.
QStringList describe(const QList<TTarvikProfile>& profiles)
{
    QStringList lines;
    for (const TTarvikProfile& p : profiles) {
        // Members are joined by "|" in aggregate order, with Protocol written as its integer
        // value.
        lines.append(u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(p.ID).arg(p.Name).arg(p.Position).arg(p.Icon, p.Color,
                                                                                               p.Domain, p.UserName,
                                                                                               p.Password, p.Database)
                     + u"|%1|%2|%3|%4|%5"_s.arg(p.Server).arg(p.Port).arg(int(p.Protocol)).arg(p.HTTP).arg(p.Landing));
    }
    return lines;
}

// Arguments follow member order; the defaults (DataSnap, "HTTP", landing 0) are the values that
// members a file does not hold end up with.
TTarvikProfile profile(qint32 id, const QString& name, qint32 position, const QString& icon, const QString& color,
                       const QString& domain, const QString& user, const QString& password, const QString& database,
                       const QString& server, qint32 port, TTALNLoginProtocol protocol = TTALNLoginProtocol::tlpDataSnap,
                       const QString& http = u"HTTP"_s, qint32 landing = 0)
{
    return TTarvikProfile{id,     name,     position, icon,   color,    domain, user,
                          password, database, server, port, protocol, http,   landing};
}

} // namespace

class ProfilesFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writesVersion5();
    void oldVersionsLoadWithDefaultsAndAreRewritten_data();
    void oldVersionsLoadWithDefaultsAndAreRewritten();
    void unreadableFilesAreKeptAside_data();
    void unreadableFilesAreKeptAside();
    void fileThatCannotBeKeptIsNeverReplaced();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

// Test data holds JSON brackets inside strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN

void ProfilesFileTest::init()
{
    // A fresh directory for every test, so fixtures and copies kept aside never carry over.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(u"profiles.dat"_s);
}

void ProfilesFileTest::writesVersion5()
{
    // A name with accented letters and quotes tests escaping; an empty password tests that an
    // empty credential stays empty.
    const QList<TTarvikProfile> profiles{profile(7, u"Účetní \"A\""_s, 0, u"1"_s, u"#FF3CB371"_s, u"D"_s, u"a"_s,
                                                 QString(), u"DB"_s, u"srv"_s, 8443, TTALNLoginProtocol::tlpRest,
                                                 u"HTTPS"_s, 1)};
    // Every number is written as a string except Landing, which is a JSON number; only UserName
    // and Password are scrambled, and tlpRest is written as "2".
    QCOMPARE(ProfilesFile::ToJson(profiles),
             u"{\"Version\":\"5\",\"Profiles\":[{\"ID\":\"7\",\"Name\":\"Účetní \\\"A\\\"\",\"Position\":\"0\","
             "\"Icon\":\"1\",\"Color\":\"#FF3CB371\",\"Domain\":\"D\",\"UserName\":\"dw==\",\"Password\":\"\","
             "\"Database\":\"DB\",\"Server\":\"srv\",\"Port\":\"8443\",\"Protocol\":\"2\",\"HTTP\":\"HTTPS\","
             "\"Landing\":1}]}"_s);
    // Credentials of any length come back unchanged; scrambled lines are broken by CR LF inside the JSON text.
    QList<TTarvikProfile> longCredentials = profiles;
    // A 200-letter user name and a password built from CR LF, quote, slash and backslash test long
    // credentials and escaping after scrambling.
    longCredentials[0].UserName = u"ž"_s.repeated(200);
    longCredentials[0].Password = u"p\r\n\"/\\"_s.repeated(50);
    QVERIFY(ProfilesFile::Write(m_file, longCredentials).ok());
    const ProfilesFile::ReadOutcome read = ProfilesFile::Read(m_file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // An empty problem means the read found nothing to report.
    QCOMPARE(read.content.problem, QString());
    QCOMPARE(describe(read.content.profiles), describe(longCredentials));
}

void ProfilesFileTest::oldVersionsLoadWithDefaultsAndAreRewritten_data()
{
    // Each fixture also holds members its version does not read (Database before 3, Protocol and HTTP before 4,
    // Landing before 5), which must keep their defaults.
    using P = TTALNLoginProtocol;
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<TTarvikProfile>>("expected");
    // The file holds IDs 9 and 4, so its entry with ID 0 becomes 10, one past the largest, and is
    // placed last; the port "abc" falls back to 211.
    QTest::newRow("1: bare array, clear text; ID 0 goes last with a new ID, port abc is 211")
        << u"profiles-v1.dat"_s
        << QList<TTarvikProfile>{
               profile(9, u"Vedení"_s, 0, u"2"_s, {}, {}, {}, {}, {}, u"erp.example.cz"_s, 212),
               profile(4, u"Účetnictví"_s, 1, u"1"_s, u"#FF3CB371"_s, {}, u"jana"_s, u"Heslo ř/\\\""_s, {},
                       u"erp.example.cz"_s, 211),
               profile(10, u"Sklad"_s, 2, u"0"_s, {}, u"FIRMA"_s, u"petr"_s, u"p"_s, {}, u"10.0.0.5"_s, 211)};
    QTest::newRow("2: scrambled, no database")
        << u"profiles-v2.dat"_s
        << QList<TTarvikProfile>{profile(3, u"Provoz"_s, 0, u"3"_s, u"#80112233"_s, {}, u"operátor"_s, u"tajné"_s,
                                         {}, u"srv"_s, 8080)};
    QTest::newRow("3: database, still DataSnap")
        << u"profiles-v3.dat"_s
        << QList<TTarvikProfile>{profile(5, u"Reporting"_s, 0, u"2"_s, {}, u"D"_s, u"eva"_s, u"x"_s.repeated(300),
                                         u"TARVIK_2024"_s, u"srv"_s, 211)};
    QTest::newRow("4: protocol and scheme; protocol 7 is unknown, missing HTTP is HTTP")
        << u"profiles-v4.dat"_s
        << QList<TTarvikProfile>{
               profile(6, u"REST"_s, 0, u"0"_s, {}, {}, u"u"_s, u"p"_s, {}, u"rest.example"_s, 443, P::tlpRest,
                       u"HTTPS"_s),
               profile(7, u"Neznámý"_s, 1, u"0"_s, {}, {}, u"u"_s, u"p"_s, u"DB"_s, u"old.example"_s, 211,
                       P::tlpUnknown)};
}

void ProfilesFileTest::oldVersionsLoadWithDefaultsAndAreRewritten()
{
    QFETCH(const QString, fixture);
    QFETCH(const QList<TTarvikProfile>, expected);
    // LENS_FIXTURES is the fixture directory; the fixture is copied into the temporary file, so
    // the rewrite never touches the fixture itself.
    QVERIFY(writeBytes(m_file, fileBytes(QDir(QStringLiteral(LENS_FIXTURES)).filePath(fixture))));

    // As at every start: load, then write.
    TTarvikProfiles profiles(m_file);
    const StorageStatus loaded = profiles.LoadProfiles();
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    QCOMPARE(describe(profiles.OrderedProfiles()), describe(expected));
    // Saving after the load rewrites the file as version 5.
    QVERIFY(profiles.SaveProfiles().ok());

    const ProfilesFile::ReadOutcome rewritten = ProfilesFile::Read(m_file);
    QVERIFY(rewritten.ok());
    QCOMPARE(rewritten.content.version, 5);
    QCOMPARE(describe(rewritten.content.profiles), describe(expected));
    // The raw JSON text is read to check how credentials are stored.
    const QString json = LengthPrefixed::ReadFile(m_file, LengthPrefixed::Encoding::Utf16LE).text;
    QVERIFY(json.startsWith(u"{\"Version\":\"5\",\"Profiles\":[{\"ID\":"_s));
    for (const TTarvikProfile& p : expected) {
        // Scrambled text may contain CR LF, which appears in the JSON as the escapes \r\n, so the
        // expected text is scrambled and then escaped the same way.
        QVERIFY(json.contains(u"\"Password\":\""_s + ScrambleText(p.Password, TALNCrypt::ProfileKey)
                              .replace(u"\r\n"_s, u"\\r\\n"_s) + u'"'));
        QVERIFY(json.contains(u"\"Protocol\":\"%1\""_s.arg(int(p.Protocol))));
    }
    QVERIFY(!QFile::exists(m_file + u".damaged"_s)); // nothing was lost, so nothing was kept aside
}

void ProfilesFileTest::unreadableFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("names"); // after loading
    QTest::addColumn<QString>("reason");    // part of the message; empty: no message, no copy
    const QStringList demo{u"TARVIK Birch Cloud"_s};
    // A minimal valid entry; rows that use it show that readable entries survive a damaged file.
    const QString good = u"{\"ID\":\"5\",\"Name\":\"Kept\",\"Position\":\"0\"}"_s;
    // An empty list is not damage: the demo profile appears with no message and no copy.
    QTest::newRow("empty list") << container(u"{\"Version\":\"5\",\"Profiles\":[]}"_s) << demo << QString();
    QTest::newRow("not JSON") << container(u"{\"Version\":\"5\",\"Profiles\":["_s) << demo
                              << u"the content is not a JSON object"_s;
    QTest::newRow("no profile list") << container(u"{\"Version\":\"5\"}"_s) << demo
                                     << u"there is no list of profiles"_s;
    // 100000 nested brackets are reported as not a JSON object, and the demo profile takes their
    // place.
    QTest::newRow("nested without end") << container(u"["_s.repeated(100000)) << demo
                                        << u"the content is not a JSON object"_s;
    // The prefix states 400 bytes, but only two follow.
    QTest::newRow("shorter than its length") << LengthPrefixed::EncodeLength(400) + "{\0"_ba << demo
                                             << u"shorter than its stated length"_s;
    // Three bytes cannot hold UTF-16 text, which needs two bytes per code unit.
    QTest::newRow("odd UTF-16") << LengthPrefixed::EncodeLength(3) + "{\0}"_ba << demo << u"odd number"_s;
    // Entries are counted from 1; the string entry is dropped and the valid one is kept.
    QTest::newRow("entry that is no profile")
        << container(u"{\"Version\":\"5\",\"Profiles\":[\"x\","_s + good + u"]}"_s) << QStringList{u"Kept"_s}
        << u"entry 1 of the list is not a profile"_s;
    // A value of the wrong type keeps its entry, "Odd" here, but the file is still reported and
    // kept aside.
    QTest::newRow("value of a wrong type")
        << container(u"{\"Version\":\"5\",\"Profiles\":["_s + good
                     + u",{\"ID\":\"6\",\"Name\":\"Odd\",\"Position\":\"1\",\"Server\":{}}]}"_s)
        << QStringList{u"Kept"_s, u"Odd"_s} << u"the value of Server in entry 2 has a wrong type"_s;
    // The password "@@" cannot be unscrambled, yet the entry is loaded and the file is kept aside.
    QTest::newRow("credentials that do not unscramble")
        << container(u"{\"Version\":\"5\",\"Profiles\":[{\"ID\":\"5\",\"Name\":\"Kept\",\"Password\":\"@@\"}]}"_s)
        << QStringList{u"Kept"_s} << u"the credentials in entry 1 cannot be unscrambled"_s;
    // A bare array is read as version 1; when an ID occurs twice, the later entry wins.
    QTest::newRow("same ID twice")
        << container(u"[{\"ID\":\"5\",\"Name\":\"First\"},{\"ID\":\"5\",\"Name\":\"Second\"}]"_s)
        << QStringList{u"Second"_s} << u"the profile ID 5 occurs more than once"_s;
    // A newer version is still read, but the file is kept aside before it is rewritten as version
    // 5.
    QTest::newRow("newer version") << container(u"{\"Version\":\"6\",\"Profiles\":["_s + good + u"]}"_s)
                                   << QStringList{u"Kept"_s} << u"version 6, newer than this program"_s;
}

void ProfilesFileTest::unreadableFilesAreKeptAside()
{
    QFETCH(const QByteArray, contents);
    QFETCH(const QStringList, names);
    QFETCH(const QString, reason);
    QVERIFY(writeBytes(m_file, contents));
    // English messages, as the dictionary's route gives them in an English interface.
    CoreTexts::SetLookup([](const QString& key) {
        const QString storage = StorageTexts::ForLanguage(key, u"E"_s);
        return storage.isEmpty() ? ProfileTexts::ForLanguage(key, u"E"_s) : storage;
    });
    const auto restoreTexts = qScopeGuard([] { CoreTexts::SetLookup({}); });

    TTarvikProfiles profiles(m_file);
    const StorageStatus loaded = profiles.LoadProfiles();
    QStringList loadedNames;
    for (const TTarvikProfile& p : profiles.OrderedProfiles())
        loadedNames.append(p.Name);
    QCOMPARE(loadedNames, names);
    // Saving must succeed after a damaged load, because the damaged file was already copied away.
    QVERIFY(profiles.SaveProfiles().ok());

    const QString kept = m_file + u".damaged"_s;
    if (reason.isEmpty()) {
        QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
        QVERIFY(!QFile::exists(kept));
        return;
    }
    QVERIFY(!loaded.ok());
    QVERIFY2(loaded.message().contains(reason), qPrintable(loaded.message()));
    // The message names the copy by its native path.
    QVERIFY2(loaded.message().contains(QDir::toNativeSeparators(kept)), qPrintable(loaded.message()));
    // The copy is byte-identical to what was loaded.
    QCOMPARE(fileBytes(kept), contents);
    // The copy grants no read permission to group or others.
    QCOMPARE(QFile::permissions(kept) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // The next start reads the rewritten file without a word.
    TTarvikProfiles again(m_file);
    QVERIFY(again.LoadProfiles().ok());
    QCOMPARE(again.OrderedProfiles(), profiles.OrderedProfiles());
}

void ProfilesFileTest::fileThatCannotBeKeptIsNeverReplaced()
{
    // Every name a copy could take is taken, so the damaged file cannot be kept aside.
    const QByteArray damaged = container(u"not JSON"_s);
    QVERIFY(writeBytes(m_file, damaged));
    // Occupies ".damaged" and ".damaged.2" up to ".damaged.100".
    QVERIFY(writeBytes(m_file + u".damaged"_s, "older"));
    for (int number = 2; number <= 100; ++number)
        QVERIFY(writeBytes(m_file + u".damaged."_s + QString::number(number), "older"));

    TTarvikProfiles profiles(m_file);
    const StorageStatus loaded = profiles.LoadProfiles();
    QVERIFY(!loaded.ok());
    // No lookup is set here, so the message comes from the built-in texts.
    QVERIFY2(loaded.message().contains(u"nelze uschovat"_s), qPrintable(loaded.message()));
    QCOMPARE(profiles.Count(), 1); // the demo profile, in memory only
    // Storing fails and names the profile file; both the damaged file and the older copy stay
    // untouched.
    const StorageStatus saved = profiles.StoreProfile(TTarvikProfile{});
    QVERIFY(!saved.ok());
    QVERIFY2(saved.message().contains(QDir::toNativeSeparators(m_file)), qPrintable(saved.message()));
    QCOMPARE(fileBytes(m_file), damaged);
    QCOMPARE(fileBytes(m_file + u".damaged"_s), "older");
}

#endif // Q_MOC_RUN

// Runs without a GUI application; the moc include is needed because the QObject class is declared
// in this source file.
QTEST_GUILESS_MAIN(ProfilesFileTest)
#include "tst_profiles_file.moc"
