// The profile list without its screen: the first start with the demo profile, the edit-mode commands, IDs and
// positions, and the checks of the profile screen's OK button.
#include "storage/ProfileForm.h"
#include "storage/ProfilesFile.h"
#include "storage/TDictionaryTALNLang.h"
#include "storage/TTarvikProfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// equals non-empty expected contents.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when no group or other permission bit is set, whatever the owner bits are, so it tests that
// only the owner can reach the file.
bool ownerOnly(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    return (QFile::permissions(path) & others) == 0;
}

// Gives the names in the order OrderedProfiles returns, so tests can compare tile order with a
// plain string list.
QStringList namesInOrder(const TTarvikProfiles& profiles)
{
    QStringList names;
    for (const TTarvikProfile& profile : profiles.OrderedProfiles())
        names.append(profile.Name);
    return names;
}

// Gives a profile with credentials and server filled but ID and Position left at their defaults;
// tests set the ID where it matters, otherwise AddProfile chooses one.
TTarvikProfile named(const QString& name)
{
    TTarvikProfile profile;
    profile.Name = name;
    profile.UserName = u"user"_s;
    profile.Password = u"secret"_s;
    profile.Server = u"erp.example"_s;
    return profile;
}

// Builds a form that passes every check, port 211 included; validationOrder empties or changes
// fields of it to reach one error at a time.
TProfileForm filledForm()
{
    TProfileForm form;
    form.Name = u"Sklad"_s;
    form.UserName = u"petr"_s;
    form.Password = u"heslo"_s;
    form.Host = u"erp.example"_s;
    form.Port = u"211"_s;
    return form;
}

} // namespace

// Each test starts from a fresh temporary directory made by init, so a profiles.dat left by one
// test is never seen by the next.
class ProfilesTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstStartCreatesDemoProfile();
    void demoProfileFollowsDictionary();
    void deletingOnlyProfileBringsDemoBack();
    void editCommands_data();
    void editCommands();
    void newProfilesGoLast();
    void nextIdPastLargestValue();
    void tileOrderFromOddPositions();
    void validationOrder_data();
    void validationOrder();
    void validationTextsComeFromDictionary();
    void formBuildsProfile();

private:
    // Held through a pointer so init can replace it before every test; releasing the previous
    // directory deletes it with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of profiles.dat inside the current directory; the file does not exist until something
    // saves.
    QString m_file;
};

// Expected file contents hold JSON brackets inside strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN

void ProfilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(u"profiles.dat"_s);
}

void ProfilesTest::firstStartCreatesDemoProfile()
{
    // No file exists yet, so this load is a first start.
    TTarvikProfiles profiles(m_file);
    const StorageStatus loaded = profiles.LoadProfiles();
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));

    TTarvikProfile demo;
    demo.ID = 2;
    demo.Name = u"TARVIK Birch Cloud"_s;
    demo.UserName = u"Vandri"_s;
    demo.Password = u"Vandri@70861"_s;
    demo.Server = u"localhost"_s;
    // The loaded profile must equal a default-constructed one with only these five members set, so
    // every other member keeps its default value.
    QCOMPARE(profiles.Count(), 1);
    QCOMPARE(profiles.OrderedProfiles().first(), demo);
    // Since the loaded profile equals demo, these two checks fix its default Position and
    // Protocol.
    QCOMPARE(demo.Position, 0);
    QCOMPARE(demo.Protocol, TTALNLoginProtocol::tlpDataSnap);

    // Written at once as version 5, credentials scrambled, readable by the owner only.
    const QString json =
        u"{\"Version\":\"5\",\"Profiles\":[{\"ID\":\"2\",\"Name\":\"TARVIK Birch Cloud\",\"Position\":\"0\","
        "\"Icon\":\"0\",\"Color\":\"\",\"Domain\":\"\",\"UserName\":\"QO6VqBwV\",\"Password\":\"QO9KxJfAwMvZbW+z\","
        "\"Database\":\"\",\"Server\":\"localhost\",\"Port\":\"211\",\"Protocol\":\"1\",\"HTTP\":\"HTTP\","
        "\"Landing\":0}]}"_s;
    // The file is this exact JSON text wrapped by LengthPrefixed in UTF-16LE, byte for byte; any
    // change to key order, quoting or credential scrambling breaks the comparison.
    QCOMPARE(fileBytes(m_file), LengthPrefixed::Encode(json, LengthPrefixed::Encoding::Utf16LE));
    QVERIFY(ownerOnly(m_file));
}

void ProfilesTest::demoProfileFollowsDictionary()
{
    // With a dictionary passed in, the demo profile's server and user name come from its messages,
    // while the password stays fixed.
    TDictionaryTALNLang dictionary;
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    dictionary.SetMessage(u"xLensDemoServer"_s, u"demo.tarvik.test"_s);
    dictionary.SetMessage(u"xLensVandri"_s, u"Host"_s);
    TTarvikProfiles profiles(m_file, &dictionary);
    QVERIFY(profiles.LoadProfiles().ok());
    const TTarvikProfile demo = profiles.OrderedProfiles().first();
    QCOMPARE(demo.Server, u"demo.tarvik.test"_s);
    QCOMPARE(demo.UserName, u"Host"_s);
    QCOMPARE(demo.Password, u"Vandri@70861"_s);
}

void ProfilesTest::deletingOnlyProfileBringsDemoBack()
{
    TTarvikProfiles profiles(m_file);
    QVERIFY(profiles.LoadProfiles().ok());
    QVERIFY(profiles.StoreProfile(named(u"Mine"_s)).ok());
    // The demo profile holds ID 2, so the first stored profile gets 3 and is placed after it.
    QCOMPARE(profiles.OrderedIDs(), (QList<qint32>{2, 3}));

    QVERIFY(profiles.DeleteProfile(2).ok());
    QCOMPARE(profiles.OrderedIDs(), QList<qint32>{3});
    // Deleting the first profile renumbers positions, so the survivor moves to position 0.
    QCOMPARE(profiles.GetProfileByID(3)->Position, 0);

    QVERIFY(profiles.DeleteProfile(3).ok());
    // Deleting the only profile restores the demo profile with its own ID 2, even though 3 was the
    // last ID in use.
    QCOMPARE(profiles.OrderedIDs(), QList<qint32>{2});
    QCOMPARE(profiles.GetProfileByID(2)->Name, u"TARVIK Birch Cloud"_s);
    // The file holds the demo profile again.
    const ProfilesFile::ReadOutcome reread = ProfilesFile::Read(m_file);
    QVERIFY(reread.ok());
    // Reading through ProfilesFile instead of TTarvikProfiles proves the demo profile was written
    // to disk, not only held in memory.
    QCOMPARE(reread.content.profiles, profiles.OrderedProfiles());
}

void ProfilesTest::editCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<qint32>("id"); // A is 2, B is 3, C is 4
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("written");
    const QStringList unchanged{u"A"_s, u"B"_s, u"C"_s};
    // Moving the first profile up or the last one down changes nothing yet still writes the file;
    // an unknown ID returns an ok status and writes nothing.
    QTest::newRow("up on the first") << u"up"_s << 2 << unchanged << true;
    QTest::newRow("up in the middle") << u"up"_s << 3 << QStringList{u"B"_s, u"A"_s, u"C"_s} << true;
    QTest::newRow("down in the middle") << u"down"_s << 3 << QStringList{u"A"_s, u"C"_s, u"B"_s} << true;
    QTest::newRow("down on the last") << u"down"_s << 4 << unchanged << true;
    QTest::newRow("delete in the middle") << u"delete"_s << 3 << QStringList{u"A"_s, u"C"_s} << true;
    QTest::newRow("unknown profile") << u"down"_s << 9 << unchanged << false;
}

void ProfilesTest::editCommands()
{
    QFETCH(const QString, command);
    QFETCH(const qint32, id);
    QFETCH(const QStringList, order);
    QFETCH(const bool, written);
    {
        // The setup list lives in its own scope, so it is gone before the file is loaded again; on
        // an empty list AddProfile hands out IDs 2, 3 and 4.
        TTarvikProfiles setup(m_file);
        for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
            setup.AddProfile(named(name));
        QVERIFY(setup.SaveProfiles().ok());
    }
    TTarvikProfiles profiles(m_file);
    QVERIFY(profiles.LoadProfiles().ok());
    // Removing the file after loading lets the exists check below show whether the command itself
    // wrote it.
    QVERIFY(QFile::remove(m_file));

    // Any command other than up or down is treated as delete.
    const StorageStatus status = command == u"up"_s     ? profiles.MoveProfileUp(id)
                                 : command == u"down"_s ? profiles.MoveProfileDown(id)
                                                        : profiles.DeleteProfile(id);
    QVERIFY2(status.ok(), qPrintable(status.message()));
    QCOMPARE(namesInOrder(profiles), order);
    QCOMPARE(QFile::exists(m_file), written);
    if (!written)
        return;
    // Positions are 0 … n−1 in the new order, and the file keeps that order.
    const QList<TTarvikProfile> inOrder = profiles.OrderedProfiles();
    for (qsizetype index = 0; index < inOrder.size(); ++index)
        QCOMPARE(inOrder[index].Position, qint32(index));
    // Loading a second list from disk proves the saved file holds the new order.
    TTarvikProfiles reread(m_file);
    QVERIFY(reread.LoadProfiles().ok());
    QCOMPARE(namesInOrder(reread), order);
}

void ProfilesTest::newProfilesGoLast()
{
    TTarvikProfiles profiles(m_file);
    TTarvikProfile first = named(u"First"_s);
    // An explicit ID is kept as given, so the next new profile gets 41, one past the largest.
    first.ID = 40;
    first.Position = 0;
    profiles.AddProfile(first);
    TTarvikProfile second = named(u"Second"_s);
    second.Position = 0; // ignored for a new profile
    QCOMPARE(profiles.AddProfile(second), 41);
    // Uses the overload with one argument per member: ID 0 gets a new ID, 42, and protocol number
    // 7 is not a known value, so it is stored as tlpUnknown.
    QCOMPARE(profiles.AddProfile(0, u"Third"_s, 0, u"0"_s, {}, {}, u"u"_s, u"p"_s, {}, u"s"_s, 211, 7, u"HTTP"_s, 0),
             42);
    QCOMPARE(namesInOrder(profiles), (QStringList{u"First"_s, u"Second"_s, u"Third"_s}));
    QCOMPARE(profiles.GetProfileByID(42)->Protocol, TTALNLoginProtocol::tlpUnknown);

    // Replacing keeps the ID and the place.
    TTarvikProfile edited = *profiles.GetProfileByID(40);
    edited.Name = u"First, edited"_s;
    // An ID already in the list replaces that profile and returns the same ID; the count stays 3
    // and the order is unchanged.
    QCOMPARE(profiles.AddProfile(edited), 40);
    QCOMPARE(namesInOrder(profiles), (QStringList{u"First, edited"_s, u"Second"_s, u"Third"_s}));
    QCOMPARE(profiles.Count(), 3);
    // GetProfileByID returns nullptr for an ID that no profile holds.
    QCOMPARE(profiles.GetProfileByID(7), nullptr);
}

void ProfilesTest::nextIdPastLargestValue()
{
    TTarvikProfiles profiles(m_file);
    // An empty list starts numbering at 2.
    QCOMPARE(profiles.NextProfileID(), 2);
    // The IDs include a negative value, 1, 2 and the qint32 maximum, so one past the largest would
    // overflow.
    for (const qint32 id : {-5, 1, 2, std::numeric_limits<qint32>::max()}) {
        TTarvikProfile profile = named(QString::number(id));
        profile.ID = id;
        profiles.AddProfile(profile);
    }
    // No overflow, and no existing profile is replaced.
    QCOMPARE(profiles.NextProfileID(), 3);
    QCOMPARE(profiles.AddProfile(named(u"new"_s)), 3);
    QCOMPARE(profiles.Count(), 5);
}

void ProfilesTest::tileOrderFromOddPositions()
{
    // Positions as a damaged or hand-edited file may hold them: repeated and out of range.
    TTarvikProfiles profiles(m_file);
    // Pairs of ID and stored position: two profiles share position 0, and 99 lies beyond the list.
    const QList<std::pair<qint32, qint32>> idAndPosition{{5, 2}, {6, 0}, {7, 0}, {8, 99}};
    for (const auto& [id, position] : idAndPosition) {
        TTarvikProfile profile = named(QString::number(id));
        profile.ID = id;
        profile.Position = position;
        profiles.AddProfile(profile);
    }
    // Sorting by position places 99 last; of the two at position 0, ID 7 comes before ID 6.
    QCOMPARE(profiles.OrderedIDs(), (QList<qint32>{7, 6, 5, 8}));
    // Saving renumbers positions 0 to 3 in tile order, so 99 becomes 3.
    QVERIFY(profiles.SaveProfiles().ok());
    QCOMPARE(profiles.GetProfileByID(8)->Position, 3);
    QCOMPARE(profiles.GetProfileByID(7)->Position, 0);
}

void ProfilesTest::validationOrder_data()
{
    // The rows fix the order of the checks through the first failing key: password, name, user,
    // host, then port filled, numeric and in range; an empty key means the form is valid.
    QTest::addColumn<QString>("field"); // emptied or changed
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    // The filled form sets no domain or database, so both are optional.
    QTest::newRow("all filled, domain and database empty") << QString() << QString() << QString();
    QTest::newRow("password and name empty") << u"password+name"_s << QString() << u"xLensHesloMusiBytVyplneno"_s;
    QTest::newRow("everything empty") << u"all"_s << QString() << u"xLensHesloMusiBytVyplneno"_s;
    QTest::newRow("name empty") << u"name"_s << QString() << u"xLensNazevProfilMusiBytVyplnen"_s;
    QTest::newRow("user and host empty") << u"user+host"_s << QString() << u"xLensUzivMusiBytVyplnen"_s;
    QTest::newRow("host and port empty") << u"host+port"_s << QString() << u"xLensAdresaSRVMusiBytVyplnena"_s;
    QTest::newRow("port empty") << u"port"_s << QString() << u"xLensPortMusiBytVyplnen"_s;
    QTest::newRow("port 12a") << u"port"_s << u"12a"_s << u"xLensPortMusiBytCislo"_s;
    QTest::newRow("port 80") << u"port"_s << u"80"_s << QString();
    QTest::newRow("port -5") << u"port"_s << u"-5"_s << u"xLensPortMimoRozsah"_s;
    QTest::newRow("port 0") << u"port"_s << u"0"_s << u"xLensPortMimoRozsah"_s;
    QTest::newRow("port 1") << u"port"_s << u"1"_s << QString();
    QTest::newRow("port 65535") << u"port"_s << u"65535"_s << QString();
    QTest::newRow("port 65536") << u"port"_s << u"65536"_s << u"xLensPortMimoRozsah"_s;
    // A value that does not fit in 32 bits is reported as out of range, not as "not a number".
    QTest::newRow("port beyond 32 bits") << u"port"_s << u"99999999999"_s << u"xLensPortMimoRozsah"_s;
}

void ProfilesTest::validationOrder()
{
    QFETCH(const QString, field);
    QFETCH(const QString, value);
    QFETCH(const QString, key);
    TProfileForm form = filledForm();
    // "all" splits into a single item that matches no field name, so the all flag covers that case
    // on its own.
    const QStringList fields = field.split(u'+');
    const bool all = field == u"all"_s;
    if (all || fields.contains(u"password"_s))
        form.Password = value;
    if (all || fields.contains(u"name"_s))
        form.Name = value;
    if (all || fields.contains(u"user"_s))
        form.UserName = value;
    if (all || fields.contains(u"host"_s))
        form.Host = value;
    if (all || fields.contains(u"port"_s))
        form.Port = value;
    // ProfileFormErrorKey returns the dictionary key of the first failing check, or an empty
    // string when the form is valid.
    QCOMPARE(ProfileFormErrorKey(form), key);
}

void ProfilesTest::validationTextsComeFromDictionary()
{
    TDictionaryTALNLang dictionary;
    // Language "E" gives the English text, and "H" below gives the text in the other language the
    // expected string shows.
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    TProfileForm form = filledForm();
    form.Port = u"12a"_s;
    QCOMPARE(ProfileFormError(form, dictionary), u"Port must be a number"_s);
    dictionary.ChangeLanguageInDictionary(u"H"_s);
    form.Password.clear();
    QCOMPARE(ProfileFormError(form, dictionary), u"Heslo musí být vyplněno"_s);
    // A valid form gives an empty message whatever the language.
    QCOMPARE(ProfileFormError(filledForm(), dictionary), QString());

    // The range message is not one of the table's keys: it follows the dictionary's language on its own.
    form = filledForm();
    form.Port = u"-5"_s;
    QCOMPARE(ProfileFormError(form, dictionary), u"Port musí být číslo od 1 do 65535."_s);
    dictionary.ChangeLanguageInDictionary(u"S"_s);
    QCOMPARE(ProfileFormError(form, dictionary), u"Port musí byť číslo od 1 do 65535."_s);
    dictionary.ChangeLanguageInDictionary(u"E"_s);
    QCOMPARE(ProfileFormError(form, dictionary), u"The port must be a number from 1 to 65535."_s);
}

void ProfilesTest::formBuildsProfile()
{
    TProfileForm form = filledForm();
    form.EditedID = 12;
    form.EditedPosition = 3;
    form.IconIndex = 3;
    form.LandingIndex = 1;
    // The ARGB integer becomes the "#FF3CB371" text, IconIndex 3 becomes Icon "3", ProtocolIndex 2
    // maps to tlpRest and the port text "8080" becomes the number 8080.
    form.Color = 0xFF3CB371;
    form.Domain = u"FIRMA"_s;
    form.Port = u"8080"_s;
    form.ProtocolIndex = 2;
    form.HTTP = u"HTTPS"_s;
    form.Database = u"TARVIK_2024"_s;

    const TTarvikProfile profile = ProfileFromForm(form);
    // Aggregate order: ID, Name, Position, Icon, Color, Domain, UserName, Password, Database,
    // Server, Port, Protocol, HTTP, Landing.
    const TTarvikProfile expected{12,          u"Sklad"_s,       3,         u"3"_s,
                                  u"#FF3CB371"_s, u"FIRMA"_s,    u"petr"_s, u"heslo"_s,
                                  u"TARVIK_2024"_s, u"erp.example"_s, 8080,  TTALNLoginProtocol::tlpRest,
                                  u"HTTPS"_s,  1};
    QCOMPARE(profile, expected);
    // Edit fills the screen with what OK stores again.
    QCOMPARE(ProfileFromForm(TProfileForm::FromProfile(profile)), profile);
    // A stored colour that is empty or damaged shows the default tile colour.
    QCOMPARE(ProfileColorValue(QString()), TTarvikProfile::DefaultTileColor);
    // Non-hex digits count as damaged, just like an empty string.
    QCOMPARE(ProfileColorValue(u"#FF3CB3ZZ"_s), TTarvikProfile::DefaultTileColor);
    // The colour text is always eight uppercase hex digits, zero-padded, so 0xA becomes
    // "#0000000A".
    QCOMPARE(ProfileColorText(0x0000000A), u"#0000000A"_s);
}

#endif // Q_MOC_RUN

// Runs without a GUI application; the moc include is needed because the QObject class is declared
// in this source file.
QTEST_GUILESS_MAIN(ProfilesTest)
#include "tst_profiles.moc"
