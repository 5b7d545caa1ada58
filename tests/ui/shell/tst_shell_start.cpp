/*
 * Starts the shell window through ShellFixture with missing, prepared or damaged settings files
 * and checks the first-start defaults, the settings kept across restart(), how bad files fall
 * back, the full-screen switch, and that a system signal ends a separate run of the program
 * normally. ShellFixture owns the settings file: writeSettings or a raw write before start()
 * decides what the start-up reads, and ReadSettingsFile reads back what was saved. The signal test
 * starts the real binary offscreen in a temporary data directory and inspects the settings file it
 * leaves there.
 */
#include "AppArguments.h"
#include "ShellFixture.h"

#include "appsettings/TAppSettingsScreen.h"
#include "storage/TSettingsBlock.h"
#include "widgets/TileListView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <csignal>

using namespace Qt::StringLiterals;

// Start-up, the settings that survive a restart, and the end of the program by a system signal.
class TestShellStart final : public QObject
{
    Q_OBJECT

private slots:
    void firstStartThenRestart();
    void settingsRoundTrip();
    void damagedSettingsFallBackPerKey_data();
    void damagedSettingsFallBackPerKey();
    void unreadableSettingsKeptAsideAndTold_data();
    void unreadableSettingsKeptAsideAndTold();
    void fullScreenSwitch_data();
    void fullScreenSwitch();
    void signalClosesLikeTheWindow_data();
    void signalClosesLikeTheWindow();
};

void TestShellStart::firstStartThenRestart()
{
    ShellFixture shell;
    TFormMain& form = shell.start();

    QVERIFY(form.Session().FirstLaunch);
    // The first start asks the help question once; after restart the count is still 1, so the
    // second start does not ask.
    QCOMPARE(shell.helpQuestions(), 1);
    QCOMPARE(form.windowTitle(), u"TARVIK Lens"_s);
    QCOMPARE(form.size(), QSize(480, 720));
    QCOMPARE(form.ActivePage(), form.Page(u"TabItemProfiles"));
    QCOMPARE(form.Stack(), QList<QWidget*>{form.Page(u"TabItemProfiles")});
    QVERIFY(!form.ButtonBack()->isVisible());
    QVERIFY(!form.findChild<QToolButton*>(u"btnNotification"_s)->isVisible());
    QVERIFY(form.lblProfile()->text().isEmpty());
    QCOMPARE(form.ButtonMenu()->toolTip(), u"Hlavní nabídka"_s);
    // The window holds 18 screens in its tab control.
    QCOMPARE(form.TabControl()->count(), 18);

    // Czech and the defaults: two tile columns, "Standard+", 500 records, header included, user language "ne".
    QCOMPARE(form.findChild<QWidget*>(u"lbiAppSettings2"_s)->property("text").toString(), u"Počet sloupců"_s);
    QCOMPARE(shell.choice(u"cmbDefaultLanguage"_s)->currentIndex(), 0);
    QCOMPARE(shell.choice(u"cmbPocSlDatascopy"_s)->currentText(), u"2"_s);
    // The one column setting applies to all four tile lists.
    for (TTileListView* tiles : {shell.tiles(u"lbProfiles"_s), shell.tiles(u"lbDatabases"_s), shell.tiles(u"lbAgendas"_s), shell.tiles(u"lbDatascope"_s)})
        QCOMPARE(tiles->Columns(), 2);
    QCOMPARE(shell.choice(u"cmbColorScheme"_s)->currentText(), u"Standard+"_s);
    QCOMPARE(shell.choice(u"cmbMaxBrowseItems"_s)->currentText(), u"500"_s);
    QCOMPARE(form.Session().BrowseLimit, 500);
    QCOMPARE(shell.choice(u"cmbColumnWidth"_s)->currentText(), u"Včetně záhlaví"_s);
    QCOMPARE(form.Session().UzivJazykDB, u"ne"_s);
    // Nothing is written while the start-up applies the settings.
    QVERIFY(!QFile::exists(shell.settingsFile()));

    TFormMain& again = shell.restart();
    QVERIFY(QFile::exists(shell.settingsFile()));
    QVERIFY(!again.Session().FirstLaunch);
    QCOMPARE(shell.helpQuestions(), 1);
}

void TestShellStart::settingsRoundTrip()
{
    ShellFixture shell;
    TFormMain& form = shell.start();
    form.Session().SessionHash = u"7F3A91C0-session"_s;
    form.Session().VerzeBirch = u"2024.1"_s;
    form.Session().UzivJazykDB = u"E"_s;
    // The combo index is what is saved, and a tile list shows index + 1 columns: index 3 gives the
    // 4 columns checked after restart.
    shell.choice(u"cmbPocSlDatascopy"_s)->setCurrentIndex(3);
    // Every settings handler writes the block at once.
    QCOMPARE(ReadSettingsFile(shell.settingsFile()).settings.PocSlDatascopy, 3);
    shell.choice(u"cmbColorScheme"_s)->setCurrentIndex(0);
    shell.choice(u"cmbMaxBrowseItems"_s)->setCurrentIndex(6);
    // Index 6 of the browse limit choice is 20000 records.
    QCOMPARE(form.Session().BrowseLimit, 20000);
    shell.choice(u"cmbColumnWidth"_s)->setCurrentIndex(1);
    // Language index 2 turns the interface English after restart, as the compared "Exclude header"
    // and "Max number of items" texts show.
    shell.choice(u"cmbDefaultLanguage"_s)->setCurrentIndex(2);
    QCOMPARE(ReadSettingsFile(shell.settingsFile()).settings.DefaultLanguage, 2);

    TFormMain& again = shell.restart();
    QCOMPARE(again.Session().SessionHash, u"7F3A91C0-session"_s);
    QCOMPARE(again.Session().VerzeBirch, u"2024.1"_s);
    QCOMPARE(again.Session().UzivJazykDB, u"E"_s);
    QCOMPARE(shell.tiles(u"lbDatascope"_s)->Columns(), 4);
    QCOMPARE(shell.tiles(u"lbProfiles"_s)->Columns(), 4);
    QCOMPARE(shell.choice(u"cmbColorScheme"_s)->currentIndex(), 0);
    QCOMPARE(again.Session().BrowseLimit, 20000);
    QCOMPARE(shell.choice(u"cmbColumnWidth"_s)->currentText(), u"Exclude header"_s);
    QCOMPARE(shell.choice(u"cmbDefaultLanguage"_s)->currentIndex(), 2);
    QCOMPARE(again.findChild<QWidget*>(u"lbiAppSettings5"_s)->property("text").toString(), u"Max number of items"_s);
}

void TestShellStart::damagedSettingsFallBackPerKey_data()
{
    // Each key falls back to its default alone while the readable keys are kept, e.g. in the first
    // row PocSlDatascopy "2" still gives 3 columns while the limit "x" falls back to 500.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("browseLimit");
    QTest::addColumn<int>("columnWidth");

    QTest::newRow("browse limit not a number")
        << QByteArray("{\"Hash\":\"h\",\"PocSlDatascopy\":\"2\",\"DefaultLanguage\":\"2\",\"ColorScheme\":\"0\","
                      "\"MaxBrowseItems\":\"x\",\"VerzeBirch\":\"\",\"UzivJazykDB\":\"ne\",\"ColumnWidth\":\"1\"}")
        << 3 << 2 << 500 << 1;
    // A column index of -1 falls back to 2 columns and a missing language to index 0.
    QTest::newRow("negative column index, missing language")
        << QByteArray("{\"PocSlDatascopy\":\"-1\",\"MaxBrowseItems\":\"5\",\"ColumnWidth\":\"1\"}") << 2 << 0 << 10 << 1;
    // Text that is not JSON leaves every key at its default, column width 0 included.
    QTest::newRow("not JSON") << QByteArray("{\"PocSlDatascopy\":") << 2 << 0 << 500 << 0;
}

void TestShellStart::damagedSettingsFallBackPerKey()
{
    QFETCH(QByteArray, json);
    QFETCH(int, columns);
    QFETCH(int, language);
    QFETCH(int, browseLimit);
    QFETCH(int, columnWidth);

    ShellFixture shell;
    shell.writeSettings(json);
    TFormMain& form = shell.start();
    QVERIFY(!form.Session().FirstLaunch); // a saved block exists, damaged or not
    // Not a first launch, so no help question is asked.
    QCOMPARE(shell.helpQuestions(), 0);
    QCOMPARE(shell.tiles(u"lbAgendas"_s)->Columns(), columns);
    QCOMPARE(shell.choice(u"cmbDefaultLanguage"_s)->currentIndex(), language);
    QCOMPARE(form.Session().BrowseLimit, browseLimit);
    QCOMPARE(shell.choice(u"cmbColumnWidth"_s)->currentIndex(), columnWidth);
}

void TestShellStart::unreadableSettingsKeptAsideAndTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // reset tells whether the start must keep the file aside as ".damaged" and show
    // MessageSettingsReset.
    QTest::addColumn<bool>("reset");

    // An object with a wrong value keeps the rest of its keys, and nothing is lost to tell.
    QTest::newRow("one value wrong") << QByteArray("\x1e{\"Hash\":\"h\",\"ColumnWidth\":\"x\"}") << false;
    // Each of these three rows is a file the reader rejects as a whole.
    QTest::newRow("not JSON") << QByteArray("\x12{\"PocSlDatascopy\":") << true;
    QTest::newRow("text cut short") << QByteArray("\x7f{\"Hash\":\"h\"}") << true;
    QTest::newRow("length prefix cut short") << QByteArray("\x80\x80") << true;
}

// The settings hold the saved session, the interface language and the translation version: when they cannot be
// read, the user hears of it once and the file survives beside the defaults.
void TestShellStart::unreadableSettingsKeptAsideAndTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, reset);

    ShellFixture shell;
    {
        QFile file(shell.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The scope closes the file before start() reads it.
        file.write(bytes);
    }
    shell.start();
    const QString keptPath = shell.settingsFile() + u".damaged"_s;
    QMessageBox* box = shell.openBox(u"MessageSettingsReset"_s);
    QCOMPARE(bool(box), reset);
    QCOMPARE(QFile::exists(keptPath), reset);
    if (!reset)
        return;
    QVERIFY2(box->text().startsWith(u"Soubor s nastavením aplikace nešlo přečíst"_s), qPrintable(box->text()));
    // The message names the kept copy by its native path, so the user can find it.
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(keptPath)), qPrintable(box->text()));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QFile kept(keptPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The kept copy holds the original bytes unchanged.
    QCOMPARE(kept.readAll(), bytes);
    // The defaults were written at once: the file reads again, whatever becomes of this run.
    QVERIFY(ReadSettingsFile(shell.settingsFile()).error.isEmpty());
    box->close();

    shell.restart();
    // A second start finds a readable file: no message, no second copy, and the first copy
    // untouched.
    QVERIFY(!shell.openBox(u"MessageSettingsReset"_s));
    QVERIFY(!QFile::exists(keptPath + u".2"_s));
    kept.close();
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
}

void TestShellStart::fullScreenSwitch_data()
{
    // The first argument is the program name and is never taken as a switch.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("none") << QStringList{u"lens"_s} << false;
    // Only -f, -F and /F count, at any place after the program name; a longer word such as -full
    // does not.
    QTest::newRow("-f") << QStringList{u"lens"_s, u"-f"_s} << true;
    QTest::newRow("/F after another") << QStringList{u"lens"_s, u"--demo"_s, u"/F"_s} << true;
    QTest::newRow("-F") << QStringList{u"lens"_s, u"-F"_s} << true;
    QTest::newRow("longer word") << QStringList{u"lens"_s, u"-full"_s} << false;
    QTest::newRow("program named -f") << QStringList{u"-f"_s} << false;
}

void TestShellStart::fullScreenSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fullScreen);
    QCOMPARE(WantsFullScreen(arguments), fullScreen);
}

void TestShellStart::signalClosesLikeTheWindow_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestShellStart::signalClosesLikeTheWindow()
{
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    QProcess lens;
    // TARVIK_LENS_BINARY names the binary to run; the temporary directory gives it empty data, so
    // it starts as on a first launch.
    lens.setProgram(QStringLiteral(TARVIK_LENS_BINARY));
    lens.setArguments({u"--demo"_s, u"--data-dir"_s, dir.path()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window start with no display.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    lens.setProcessEnvironment(environment);
    lens.start();
    QVERIFY(lens.waitForStarted());
    // The program reports the demo server once its window is up.
    QByteArray output;
    // Output is gathered across polls, since the marker may arrive split over several reads; the
    // wait is 20 s.
    QTRY_VERIFY_WITH_TIMEOUT((output += lens.readAllStandardOutput()).contains("demo server at"), 20000);
    // The first-start question is open: the signal must end the program all the same.
    ::kill(pid_t(lens.processId()), signalNumber);
    QVERIFY(lens.waitForFinished(10000));
    QCOMPARE(lens.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 0 means the signal closed the program as closing its window does,
    // not by the signal's default action.
    QCOMPARE(lens.exitCode(), 0);
    const TSettingsLoad saved = ReadSettingsFile(dir.filePath(u"~tarvik-lens_FM_TFormMain_FormMain.TMP"_s));
    QVERIFY(!saved.FirstLaunch);
    // The saved file marks the first launch as done and holds the default settings block.
    QCOMPARE(saved.settings, TSettingsBlock());
}

QTEST_MAIN(TestShellStart)
#include "tst_shell_start.moc"
