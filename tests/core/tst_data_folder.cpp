/*
 * Checks the data folder wrapper inside a scratch temporary folder. It covers creating the folder
 * on demand and doing so again harmlessly, reporting a path that a plain file already holds, and
 * turning a relative path into a clean absolute one with every data file directly inside it. It
 * also checks that the demo folder stays apart from the default one. The working folder that
 * filesLieInsideTheFolder changes is the only state shared beyond one test.
 */
#include "storage/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class DataFolderTest final : public QObject
{
    Q_OBJECT

private slots:
    void createdWhenMissing();
    void occupiedPathIsReported();
    void filesLieInsideTheFolder();
    void demoNeverSharesTheUsersFolder();
};

void DataFolderTest::createdWhenMissing()
{
    QTemporaryDir dir;
    const DataFolder folder(dir.filePath(u"Documents/TARVIKLens"_s));
    QVERIFY(!QFileInfo::exists(folder.path()));
    QVERIFY(folder.ensureExists());
    QVERIFY(QFileInfo(folder.path()).isDir());
    // A second call on a folder that already exists must still succeed.
    QVERIFY(folder.ensureExists());
}

void DataFolderTest::occupiedPathIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"TARVIKLens"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const StorageStatus status = DataFolder(path).ensureExists();
    QVERIFY(!status.ok());
    // The message must name the path with native separators so the user can see where the clash
    // is, and the message is printed if the check fails.
    QVERIFY2(status.message().contains(QDir::toNativeSeparators(path)), qPrintable(status.message()));
}

void DataFolderTest::filesLieInsideTheFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    // A relative --data-dir is taken from the working folder and kept absolute.
    const DataFolder folder(u"demo/../data/"_s);
    // Both the .. step and the trailing slash are gone, so demo/../data/ becomes the working
    // folder plus /data.
    QCOMPARE(folder.path(), QDir::currentPath() + u"/data"_s);
    QCOMPARE(QFileInfo(folder.profilesFile()).fileName(), u"profiles.dat"_s);
    QCOMPARE(QFileInfo(folder.dictionaryFile()).fileName(), u"hlasky.dat"_s);
    QCOMPARE(QFileInfo(folder.settingsFile(u"/usr/bin/tarvik-lens"_s)).fileName(),
             u"~tarvik-lens_FM_TFormMain_FormMain.TMP"_s);
    for (const QString& file : {folder.profilesFile(), folder.dictionaryFile(), folder.filePath(u"x.png"_s)})
        QCOMPARE(QFileInfo(file).absolutePath(), folder.path());
}

void DataFolderTest::demoNeverSharesTheUsersFolder()
{
    QCOMPARE(QFileInfo(DataFolder::DefaultPath()).fileName(), u"TARVIKLens"_s);
    QVERIFY(DataFolder(DataFolder::DemoPath()).path() != DataFolder().path());
    // The two folders must differ, and the demo folder must also not sit anywhere below the
    // default one. The added slash stops a sibling whose name only begins with the same text from
    // counting as inside.
    QVERIFY(!DataFolder(DataFolder::DemoPath()).path().startsWith(DataFolder().path() + u'/'));
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_data_folder.moc"
