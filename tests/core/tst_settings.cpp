/*
 * Tests the settings block and its file. ToJson writes the members in a fixed order with every
 * value as a JSON string. FromJson reads them back and falls back to the default for each member
 * on its own. WriteSettingsFile and ReadSettingsFile store that JSON as UTF-8 behind an encoded
 * byte count, and ReadSettingsFile reports the settings, a first-launch flag and an error text.
 * SettingsFileName derives the file path from a directory and the program path. changedSettings is
 * the common baseline from which rows change one member at a time.
 */
#include "storage/LengthPrefixedFile.h"
#include "storage/TSettingsBlock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every member with a default checked in firstLaunch gets a different value here, for example
// ColorScheme 0 against 1 and CallDeadline 120 against 600, so any member that falls back shows up
// in a comparison.
TSettingsBlock changedSettings()
{
    TSettingsBlock settings;
    settings.Hash = u"5F2A9C0D-44B1"_s;
    settings.PocSlDatascopy = 3;
    settings.DefaultLanguage = 2;
    settings.ColorScheme = 0;
    settings.MaxBrowseItems = 6;
    settings.VerzeBirch = u"1.17.69"_s;
    settings.UzivJazykDB = u"E"_s;
    settings.ColumnWidth = 1;
    settings.IdleTimeout = 45;
    settings.CallDeadline = 120;
    return settings;
}

} // namespace

class SettingsTest final : public QObject
{
    Q_OBJECT

private slots:
    void writesMembersInOrderAsText();
    void fileRoundTrip();
    void firstLaunch_data();
    void firstLaunch();
    void perKeyFallback_data();
    void perKeyFallback();
    void damagedFileKeepsDefaultsAndReports();
    void fileName_data();
    void fileName();
};

// Test data holds JSON with unbalanced brackets in strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN

void SettingsTest::writesMembersInOrderAsText()
{
    // Numbers are written as JSON strings, in declaration order. RegisterHost is left out while it
    // is empty.
    QCOMPARE(changedSettings().ToJson(),
             u"{\"Hash\":\"5F2A9C0D-44B1\",\"PocSlDatascopy\":\"3\",\"DefaultLanguage\":\"2\",\"ColorScheme\":\"0\","
             "\"MaxBrowseItems\":\"6\",\"VerzeBirch\":\"1.17.69\",\"UzivJazykDB\":\"E\",\"ColumnWidth\":\"1\","
             "\"IdleTimeout\":\"45\",\"CallDeadline\":\"120\"}"_s);
    TSettingsBlock withHost = changedSettings();
    withHost.RegisterHost = u"rejstrik.example.cz"_s;
    // Once set, RegisterHost comes last, after CallDeadline, and still reads back to an equal
    // block.
    QVERIFY(withHost.ToJson().endsWith(u",\"CallDeadline\":\"120\",\"RegisterHost\":\"rejstrik.example.cz\"}"_s));
    QCOMPARE(TSettingsBlock::FromJson(withHost.ToJson()), withHost);
}

void SettingsTest::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = SettingsFileName(dir.path(), u"/opt/lens/tarvik-lens"_s);
    // The directory and program path go only through SettingsFileName; the file is then written
    // and read back.
    QVERIFY(WriteSettingsFile(path, changedSettings()));
    const TSettingsLoad load = ReadSettingsFile(path);
    QVERIFY(!load.FirstLaunch);
    QVERIFY2(load.error.isEmpty(), qPrintable(load.error));
    QCOMPARE(load.settings, changedSettings());
    // The block is UTF-8 behind its byte count.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.mid(2), changedSettings().ToJson().toUtf8());
    // The prefix is the first two bytes, and it must equal EncodeLength of the remaining size,
    // which is the length of the UTF-8 JSON.
    QCOMPARE(bytes.left(2), LengthPrefixed::EncodeLength(bytes.size() - 2));
}

void SettingsTest::firstLaunch_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    // Both a missing file and a file holding only a single zero byte count as first launch, with
    // no error text.
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty block") << QByteArray::fromHex("00") << true;
}

void SettingsTest::firstLaunch()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.TMP"_s);
    // For the "no file" row nothing is created, so ReadSettingsFile sees a path that does not
    // exist.
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const TSettingsLoad load = ReadSettingsFile(path);
    QVERIFY(load.FirstLaunch);
    QVERIFY(load.error.isEmpty());
    // Two tile columns, Czech, "Standard+", 500 records, header included, "ne".
    TSettingsBlock expected;
    expected.PocSlDatascopy = 1;
    expected.DefaultLanguage = 0;
    expected.ColorScheme = 1;
    expected.MaxBrowseItems = 4;
    expected.UzivJazykDB = u"ne"_s;
    expected.ColumnWidth = 0;
    expected.IdleTimeout = 30;
    expected.CallDeadline = 600;
    QCOMPARE(load.settings, expected);
    // Index 4, the default MaxBrowseItems, maps to a limit of 500 records.
    QCOMPARE(TSettingsBlock::BrowseLimitForIndex(load.settings.MaxBrowseItems), 500);
}

void SettingsTest::perKeyFallback_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<TSettingsBlock>("expected");

    const QString saved = changedSettings().ToJson();
    // with replaces the quoted value of one member with raw text. start is the opening quote of
    // the key. valueStart skips 1 + size + 3 characters for the quote, the key and the ":" part,
    // landing on the first character of the value. The replacement begins at the value's opening
    // quote and covers its content plus both quotes. For MaxBrowseItems, the three characters "6"
    // (with quotes) become "x" (with quotes). The member must be present in saved.
    const auto with = [&saved](const QString& member, const QString& value) {
        QString json = saved;
        const qsizetype start = json.indexOf(u'"' + member + u"\":\""_s);
        const qsizetype valueStart = start + member.size() + 4;
        const qsizetype valueEnd = json.indexOf(u'"', valueStart);
        return json.replace(valueStart - 1, valueEnd - valueStart + 2, value);
    };
    // expect copies the baseline and applies one change, so each row states only the member that
    // is expected to fall back or change.
    const auto expect = [](auto change) {
        TSettingsBlock settings = changedSettings();
        change(settings);
        return settings;
    };
    const TSettingsBlock defaults;

    // Each bad value resets only its own member to its default, while all other members keep the
    // baseline values. PocSlDatascopy keeps 3 but refuses -1 and 4. Unquoted numbers are refused
    // even when valid. null and a zero IdleTimeout are refused. CallDeadline accepts 86400 but
    // refuses 86401 and -5.
    QTest::newRow("MaxBrowseItems x") << with(u"MaxBrowseItems"_s, u"\"x\""_s)
                                      << expect([](TSettingsBlock& s) { s.MaxBrowseItems = 4; });
    QTest::newRow("PocSlDatascopy below 0") << with(u"PocSlDatascopy"_s, u"\"-1\""_s)
                                            << expect([](TSettingsBlock& s) { s.PocSlDatascopy = 1; });
    QTest::newRow("PocSlDatascopy beyond the list") << with(u"PocSlDatascopy"_s, u"\"4\""_s)
                                                    << expect([](TSettingsBlock& s) { s.PocSlDatascopy = 1; });
    QTest::newRow("ColorScheme as a number") << with(u"ColorScheme"_s, u"0"_s)
                                             << expect([](TSettingsBlock& s) { s.ColorScheme = 1; });
    // Escaped values are decoded into their characters, as with 1 here and é for Hash. A bad
    // escape makes only that member fall back.
    QTest::newRow("DefaultLanguage escaped") << with(u"DefaultLanguage"_s, u"\"\\\\u0031\""_s)
                                             << expect([](TSettingsBlock& s) { s.DefaultLanguage = 1; });
    QTest::newRow("ColumnWidth with a bad escape") << with(u"ColumnWidth"_s, u"\"\\\\x\""_s)
                                                   << expect([](TSettingsBlock& s) { s.ColumnWidth = 0; });
    QTest::newRow("UzivJazykDB null") << with(u"UzivJazykDB"_s, u"null"_s)
                                      << expect([](TSettingsBlock& s) { s.UzivJazykDB = u"ne"_s; });
    QTest::newRow("Hash escaped") << with(u"Hash"_s, u"\"\\\\u00E9\""_s)
                                  << expect([](TSettingsBlock& s) { s.Hash = u"é"_s; });
    QTest::newRow("IdleTimeout zero") << with(u"IdleTimeout"_s, u"\"0\""_s)
                                      << expect([](TSettingsBlock& s) { s.IdleTimeout = 30; });
    QTest::newRow("IdleTimeout as a number") << with(u"IdleTimeout"_s, u"45"_s)
                                             << expect([](TSettingsBlock& s) { s.IdleTimeout = 30; });
    QTest::newRow("CallDeadline beyond a day") << with(u"CallDeadline"_s, u"\"86401\""_s)
                                               << expect([](TSettingsBlock& s) { s.CallDeadline = 600; });
    QTest::newRow("CallDeadline of one day") << with(u"CallDeadline"_s, u"\"86400\""_s)
                                             << expect([](TSettingsBlock& s) { s.CallDeadline = 86400; });
    QTest::newRow("CallDeadline negative") << with(u"CallDeadline"_s, u"\"-5\""_s)
                                           << expect([](TSettingsBlock& s) { s.CallDeadline = 600; });
    // With a single member given, every other member keeps its default.
    QTest::newRow("only one member") << u"{\"MaxBrowseItems\":\"5\"}"_s
                                     << [] { TSettingsBlock s; s.MaxBrowseItems = 5; return s; }();
    // Drops the closing brace of the saved JSON and appends a RegisterHost member.
    const auto withHost = [&saved](const QString& host) -> QString {
        return saved.chopped(1) + u",\"RegisterHost\":\""_s + host + u"\"}"_s;
    };
    // A host with a port is kept. A value with a path or a scheme is refused, leaving RegisterHost
    // empty as in the baseline.
    QTest::newRow("RegisterHost") << withHost(u"rejstrik.example.cz:8080"_s)
                                  << expect([](TSettingsBlock& s) { s.RegisterHost = u"rejstrik.example.cz:8080"_s; });
    QTest::newRow("RegisterHost with a path") << withHost(u"evil.example/x?y"_s) << changedSettings();
    QTest::newRow("RegisterHost with a scheme") << withHost(u"https://rejstrik.cz"_s) << changedSettings();
    // Text that is not a JSON object, or not JSON at all, gives the full defaults.
    QTest::newRow("an array") << u"[\"1\",\"2\"]"_s << defaults;
    QTest::newRow("not JSON") << u"{\"Hash\":"_s << defaults;
}

void SettingsTest::perKeyFallback()
{
    QFETCH(QString, json);
    QFETCH(TSettingsBlock, expected);
    QCOMPARE(TSettingsBlock::FromJson(json), expected);
}

void SettingsTest::damagedFileKeepsDefaultsAndReports()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.TMP"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte 0xff followed by a partial JSON object.
    file.write(QByteArray::fromHex("ff") + "{\"Hash\"");
    file.close();
    const TSettingsLoad load = ReadSettingsFile(path);
    // A file that exists but is damaged is not a first launch. It reports an error text and leaves
    // every member at its default.
    QVERIFY(!load.FirstLaunch);
    QVERIFY(!load.error.isEmpty());
    QCOMPARE(load.settings, TSettingsBlock());
}

void SettingsTest::fileName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    // The file name is "~", then the program's base name with only its last suffix removed, as in
    // lens.beta.exe becoming lens.beta, then a fixed tail, all inside the given directory. A name
    // with no suffix is kept whole.
    QTest::newRow("linux binary") << u"/usr/bin/tarvik-lens"_s << u"/data/~tarvik-lens_FM_TFormMain_FormMain.TMP"_s;
    QTest::newRow("windows program") << u"C:/Program Files/Lens/TarvikLens.exe"_s
                                     << u"/data/~TarvikLens_FM_TFormMain_FormMain.TMP"_s;
    QTest::newRow("dots in the name") << u"/opt/lens.beta.exe"_s << u"/data/~lens.beta_FM_TFormMain_FormMain.TMP"_s;
}

void SettingsTest::fileName()
{
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QCOMPARE(SettingsFileName(u"/data"_s, program), expected);
}

#endif // Q_MOC_RUN

// The .moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
