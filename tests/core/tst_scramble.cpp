// The credential scrambling of profiles.dat. The vectors are fixed: files written by earlier builds must stay
// readable, so any change to the routine or the profile key fails here.
#include "storage/TALNCrypt.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Three pairs of data-driven tests: pinned output, round trips under various keys, and damaged
// stored text.
class ScrambleTest final : public QObject
{
    Q_OBJECT

private slots:
    void pinnedVectors_data();
    void pinnedVectors();
    void roundTrip_data();
    void roundTrip();
    void damagedStoredText_data();
    void damagedStoredText();
};

void ScrambleTest::pinnedVectors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scrambled");
    // Empty text scrambles to empty text, with no Base64 padding.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one byte") << u"a"_s << u"dw=="_s;
    QTest::newRow("demo password") << u"Vandri@70861"_s << u"QO9KxJfAwMvZbW+z"_s;
    QTest::newRow("non-ASCII, two lines")
        << u"Příliš žluťoučký kůň úpěl ďábelské ódy €😀"_s
        << u"RqAtk+3FK1I3aB0Xu5O3p26Hahdt4bW/qppSi8QB9FEJ3o4+4EINRZNnhPKR/v46KjMEnzktKCjR\r\n2MNt3w=="_s;
    QTest::newRow("120 bytes, three lines")
        << u"Korvex "_s.repeated(17) + u"!"_s
        << u"XZ6F88t8jDyKspgQluD4tgOTNvC9KLED459Ggs2PdTqlPB4xAB0CVb2V1vAHlWNT+egvSFAFPcm0\r\n"
           "rntwaVlSBdYucrCYf6WhdKAgeRyTHVlHy/Q5jKw6ogOGGCctC1ggvITYLNvHAzGbLD3KZHvcaiDF\r\n"
           "1o6Y2jAf"_s;
}

void ScrambleTest::pinnedVectors()
{
    QFETCH(const QString, text);
    QFETCH(const QString, scrambled);
    // The key is checked first, so a changed ProfileKey shows up as this comparison rather than as
    // mismatched vectors below.
    QCOMPARE(TALNCrypt::ProfileKey, quint16(5827));
    QCOMPARE(ScrambleText(text, TALNCrypt::ProfileKey), scrambled);
    QCOMPARE(UnscrambleText(scrambled, TALNCrypt::ProfileKey), text);
    // Line breaks are only for the eye.
    QCOMPARE(UnscrambleText(QString(scrambled).remove(u"\r\n"_s), TALNCrypt::ProfileKey), text);
}

// The rows cover text over 255 UTF-8 bytes, an embedded NUL, which the u""_s literal keeps because
// its length comes from the literal, and the two ends of the quint16 key range.
void ScrambleTest::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint16>("key");
    QTest::newRow("user name over 255 UTF-8 bytes") << u"uživatel-"_s.repeated(40) << TALNCrypt::ProfileKey;
    QTest::newRow("control characters and NUL") << u"a\0b\r\n\t\"\\"_s << TALNCrypt::ProfileKey;
    QTest::newRow("key 0") << u"Vandri@70861"_s << quint16(0);
    QTest::newRow("key 65535") << u"Vandri@70861"_s << quint16(65535);
}

void ScrambleTest::roundTrip()
{
    QFETCH(const QString, text);
    QFETCH(const quint16, key);
    const QString scrambled = ScrambleText(text, key);
    QCOMPARE(TryUnscrambleText(scrambled, key), std::optional<QString>(text));
    // The scrambled output is split into lines of at most 76 characters, separated by CRLF.
    for (const QString& line : scrambled.split(u"\r\n"_s))
        QVERIFY(line.size() <= 76);
    // Another key does not give the text back.
    QVERIFY(UnscrambleText(scrambled, quint16(key ^ 0x0100)) != text);
}

// TryUnscrambleText refuses every row. The lenient UnscrambleText gives empty text for input that
// is not Base64, decodes what remains after a non-ASCII character, and turns bytes that are not
// UTF-8 into U+FFFD.
void ScrambleTest::damagedStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("lenient");
    QTest::newRow("not Base64") << u"@@@"_s << QString();
    QTest::newRow("non-ASCII character") << u"QO6VqBwVlBwSvF+ř"_s << u"Vandri@7086"_s;
    // 0xE9 unscrambles to the byte 0xFF, which starts no UTF-8 sequence.
    QTest::newRow("not UTF-8 after unscrambling") << u"6Q=="_s << u"\uFFFD"_s;
}

void ScrambleTest::damagedStoredText()
{
    QFETCH(const QString, stored);
    QFETCH(const QString, lenient);
    QCOMPARE(TryUnscrambleText(stored, TALNCrypt::ProfileKey), std::nullopt);
    QCOMPARE(UnscrambleText(stored, TALNCrypt::ProfileKey), lenient);
}

// Needs no GUI; the .moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(ScrambleTest)
#include "tst_scramble.moc"
