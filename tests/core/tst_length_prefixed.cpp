/*
 * Tests LengthPrefixed, which stores one string as a byte-count prefix followed by its text in
 * UTF-8 or UTF-16LE. EncodeLength writes the count seven bits per byte, and Encode and Decode work
 * on byte arrays. ReadFile and WriteFile add file access, reporting through ReadResult (ok,
 * missing, or failed with an error text) and StorageStatus. The malformed-byte rows expect Decode
 * to fail with a message that contains both the given file name and a Czech fragment of the
 * reason.
 */
#include "storage/LengthPrefixedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using LengthPrefixed::Encoding;

class LengthPrefixedTest final : public QObject
{
    Q_OBJECT

private slots:
    void lengthPrefix_data();
    void lengthPrefix();
    void roundTrip_data();
    void roundTrip();
    void utf16IsLittleEndianWithoutMark();
    void hostileBytes_data();
    void hostileBytes();
    void trailingBytesAreIgnored();
    void missingAndUnreadableFiles();
    void writeReplacesAndKeepsOwnerOnly();
    void failedWriteKeepsOldFile();
};

void LengthPrefixedTest::lengthPrefix_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("bytes");
    // Each byte carries seven bits of the value, low bits first, with the high bit set when
    // another byte follows. For example, 300 is 2×128+44, so 44 with the high bit set gives ac,
    // followed by 02.
    QTest::newRow("zero") << qint64(0) << QByteArray::fromHex("00");
    QTest::newRow("one byte max") << qint64(127) << QByteArray::fromHex("7f");
    QTest::newRow("two bytes min") << qint64(128) << QByteArray::fromHex("8001");
    QTest::newRow("300") << qint64(300) << QByteArray::fromHex("ac02");
    QTest::newRow("two bytes max") << qint64(16383) << QByteArray::fromHex("ff7f");
    QTest::newRow("three bytes min") << qint64(16384) << QByteArray::fromHex("808001");
    // 0x7FFFFFFF needs five bytes: four carry 28 bits and the last carries the top three.
    QTest::newRow("largest count") << qint64(0x7FFFFFFF) << QByteArray::fromHex("ffffffff07");
}

void LengthPrefixedTest::lengthPrefix()
{
    QFETCH(qint64, value);
    QFETCH(QByteArray, bytes);
    QCOMPARE(LengthPrefixed::EncodeLength(value), bytes);
}

void LengthPrefixedTest::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii json") << u"{\"Hash\":\"abc\"}"_s;
    QTest::newRow("czech and slovak") << u"Čekejte prosím... Čakajte, prosím... ľ ô ä"_s;
    QTest::newRow("beyond the basic plane") << u"a😀b"_s;
    // 200 characters make a prefix of two bytes in either encoding.
    QTest::newRow("two-byte prefix") << QString(200, u'x');
}

void LengthPrefixedTest::roundTrip()
{
    QFETCH(QString, text);
    // Every text must survive encoding and decoding in both encodings.
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE}) {
        const LengthPrefixed::ReadResult read = LengthPrefixed::Decode(LengthPrefixed::Encode(text, encoding), encoding);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.text, text);
    }
}

void LengthPrefixedTest::utf16IsLittleEndianWithoutMark()
{
    // "Aé": 4 bytes of text, low byte first, no byte-order mark.
    QCOMPARE(LengthPrefixed::Encode(u"Aé"_s, Encoding::Utf16LE), QByteArray::fromHex("044100e900"));
    // In UTF-8, "Aé" takes three bytes, giving a prefix of 03 instead of 04. This shows the prefix
    // counts bytes, not characters.
    QCOMPARE(LengthPrefixed::Encode(u"Aé"_s, Encoding::Utf8), QByteArray::fromHex("0341c3a9"));
}

void LengthPrefixedTest::hostileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<QString>("reason");
    // The empty file has no prefix at all, and a lone 80 promises a further prefix byte that never
    // comes, so both fail as incomplete (neúplný).
    QTest::newRow("empty file") << QByteArray() << true << u"neúplný"_s;
    QTest::newRow("prefix cut after a continuation byte") << QByteArray::fromHex("80") << false << u"neúplný"_s;
    // A prefix longer than five bytes is rejected.
    QTest::newRow("prefix of six bytes") << QByteArray::fromHex("808080808001") << false << u"pět bajtů"_s;
    // A count of 0x7FFFFFFF is refused as too large (příliš velký). The next row, where a count of
    // 10 exceeds the two bytes left, fails as shorter (kratší) instead.
    QTest::newRow("huge length") << QByteArray::fromHex("ffffffff0741") << true << u"příliš velký"_s;
    QTest::newRow("length beyond the file") << QByteArray::fromHex("0a4100") << true << u"kratší"_s;
    // UTF-16 text needs an even byte count, and 3 is odd (lichý).
    QTest::newRow("odd UTF-16 count") << QByteArray::fromHex("03410042") << true << u"lichý"_s;
    // c3 starts a two-byte character but 28 is not a continuation byte. In the next row, the text
    // ends right after c3.
    QTest::newRow("invalid UTF-8") << QByteArray::fromHex("02c328") << false << u"UTF-8"_s;
    QTest::newRow("UTF-8 ends inside a character") << QByteArray::fromHex("0241c3") << false << u"UTF-8"_s;
}

void LengthPrefixedTest::hostileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf16);
    QFETCH(QString, reason);
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::Decode(bytes, utf16 ? Encoding::Utf16LE : Encoding::Utf8, u"hlasky.dat"_s);
    QVERIFY(read.failed());
    QVERIFY(read.text.isEmpty());
    QVERIFY2(read.error.contains(u"hlasky.dat"_s), qPrintable(read.error));
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
}

void LengthPrefixedTest::trailingBytesAreIgnored()
{
    // Two bytes of text are read, and the ff ff after them are never examined.
    const LengthPrefixed::ReadResult read = LengthPrefixed::Decode(QByteArray::fromHex("024142ffff"), Encoding::Utf8);
    QVERIFY(read.ok());
    QCOMPARE(read.text, u"AB"_s);
}

void LengthPrefixedTest::missingAndUnreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing file is its own result state, separate from failed. A directory path fails with an
    // error text.
    QVERIFY(LengthPrefixed::ReadFile(dir.filePath(u"none.dat"_s), Encoding::Utf16LE).missing());
    const LengthPrefixed::ReadResult folder = LengthPrefixed::ReadFile(dir.path(), Encoding::Utf16LE);
    QVERIFY(folder.failed());
    QVERIFY(!folder.error.isEmpty());
}

void LengthPrefixedTest::writeReplacesAndKeepsOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"profiles.dat"_s);
    // The second write replaces the first, and OwnerOnly must hold on the replaced file too.
    QVERIFY(LengthPrefixed::WriteFile(path, u"first"_s, Encoding::Utf16LE, LengthPrefixed::Access::OwnerOnly));
    QVERIFY(LengthPrefixed::WriteFile(path, u"second"_s, Encoding::Utf16LE, LengthPrefixed::Access::OwnerOnly));
    QCOMPARE(LengthPrefixed::ReadFile(path, Encoding::Utf16LE).text, u"second"_s);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Neither group nor others may read or write the file, while the owner can still read it.
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
}

void LengthPrefixedTest::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    // Writing into a folder that does not exist fails, and the message names the file.
    const StorageStatus missingFolder =
        LengthPrefixed::WriteFile(dir.filePath(u"missing/hlasky.dat"_s), u"x"_s, Encoding::Utf16LE);
    QVERIFY(!missingFolder.ok());
    QVERIFY2(missingFolder.message().contains(u"hlasky.dat"_s), qPrintable(missingFolder.message()));
    // A folder where the file should be is not replaced.
    QVERIFY(QDir(dir.path()).mkdir(u"taken.dat"_s));
    QFile inside(dir.filePath(u"taken.dat/inside"_s));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    // A path occupied by a non-empty directory must make the write fail and leave the directory
    // and its content in place.
    QVERIFY(!LengthPrefixed::WriteFile(dir.filePath(u"taken.dat"_s), u"x"_s, Encoding::Utf16LE).ok());
    QVERIFY(QFile::exists(dir.filePath(u"taken.dat/inside"_s)));
}

QTEST_GUILESS_MAIN(LengthPrefixedTest)
#include "tst_length_prefixed.moc"
