/*
 * Tests TIconCache, which keeps icon bytes for each database and id as files in one folder.
 * FileName builds the name and FilePath joins it to the folder. Write stores the bytes and returns
 * a StorageStatus, and Read returns an optional that is empty when the file cannot be used. The
 * rows show that server-supplied names are percent-encoded so they stay inside the folder, and
 * that a write replaces the whole file or changes nothing.
 */
#include "storage/IconCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class IconCacheTest final : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void namesFromTheServerStayInTheFolder();
    void writeReplacesWholeFile();
    void unusableFilesReadAsMissing();
};

void IconCacheTest::fileNames_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("database and id") << u"DEMO_FIRMA"_s << u"31"_s << u"LensIconDEMO_FIRMA31.png"_s;
    QTest::newRow("no database") << QString() << u"7"_s << u"LensIcon7.png"_s;
    QTest::newRow("letters beyond ASCII kept") << u"Účetnictví"_s << u"2"_s << u"LensIconÚčetnictví2.png"_s;
    // Separators are percent-encoded, so ../x/y\z stays a single file name.
    QTest::newRow("separators escaped") << u"../x/y\\z"_s << u"1"_s << u"LensIcon..%2Fx%2Fy%5Cz1.png"_s;
    // The percent sign is encoded as %25, so an encoded name cannot collide with one that already
    // contains %2F.
    QTest::newRow("percent escaped too") << u"a%2Fb"_s << u"1"_s << u"LensIcona%252Fb1.png"_s;
    // Wildcards, reserved punctuation and control characters are percent-encoded in the same way.
    QTest::newRow("wildcards and controls") << u"a*?:|<>\"\n"_s << u"3"_s << u"LensIcona%2A%3F%3A%7C%3C%3E%22%0A3.png"_s;
}

void IconCacheTest::fileNames()
{
    QFETCH(QString, database);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(TIconCache::FileName(database, id), expected);
}

void IconCacheTest::namesFromTheServerStayInTheFolder()
{
    QTemporaryDir dir;
    const TIconCache cache(dir.path());
    // Each of these names must give a path whose folder is the cache folder itself, and the write
    // must succeed there.
    for (const QString& database : {u"../../etc"_s, u"/abs/path"_s, u"C:\\Windows"_s, u".."_s}) {
        const QString path = cache.FilePath(database, u"1"_s);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY(cache.Write(database, u"1"_s, "png"));
        QVERIFY(QFileInfo::exists(path));
    }
    // Four names give four files, so no two of them collapse onto the same file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

void IconCacheTest::writeReplacesWholeFile()
{
    QTemporaryDir dir;
    const TIconCache cache(dir.path());
    QVERIFY(cache.Write(u"A"_s, u"1"_s, QByteArray(1000, 'x')));
    // Writing "short" over 1000 bytes leaves only "short", with no old tail kept.
    QVERIFY(cache.Write(u"A"_s, u"1"_s, "short"));
    QCOMPARE(cache.Read(u"A"_s, u"1"_s).value_or(QByteArray()), "short"_ba);
    // Too much for an icon: refused, and the file that was there stays as it was.
    const StorageStatus refused = cache.Write(u"A"_s, u"1"_s, QByteArray(TIconCache::MaxIconBytes + 1, 'y'));
    QVERIFY(!refused.ok());
    QVERIFY(!refused.message().isEmpty());
    QCOMPARE(cache.Read(u"A"_s, u"1"_s).value_or(QByteArray()), "short"_ba);
    // A folder that cannot hold the file reports it.
    const TIconCache missing(dir.filePath(u"no/such/folder"_s));
    QVERIFY(!missing.Write(u"A"_s, u"1"_s, "x").ok());
    // The failed write leaves nothing extra behind, and the file written earlier is the only one
    // in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"LensIconA1.png"_s});
}

void IconCacheTest::unusableFilesReadAsMissing()
{
    QTemporaryDir dir;
    const TIconCache cache(dir.path());
    // A missing file, an empty file, an oversized file and a directory all read as an empty
    // optional.
    QVERIFY(!cache.Read(u"A"_s, u"1"_s));
    QFile empty(cache.FilePath(u"A"_s, u"2"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(!cache.Read(u"A"_s, u"2"_s));
    QFile huge(cache.FilePath(u"A"_s, u"3"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // resize makes the file one byte over the limit without writing any content.
    QVERIFY(huge.resize(TIconCache::MaxIconBytes + 1));
    huge.close();
    QVERIFY(!cache.Read(u"A"_s, u"3"_s));
    // A folder in place of the file.
    QVERIFY(QDir(dir.path()).mkdir(TIconCache::FileName(u"A"_s, u"4"_s)));
    QVERIFY(!cache.Read(u"A"_s, u"4"_s));
}

QTEST_GUILESS_MAIN(IconCacheTest)
#include "tst_icon_cache.moc"
