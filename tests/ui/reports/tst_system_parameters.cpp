/*
 * Drives the system-parameters screen through a signed-in window against the demo server, along
 * with the pure date helpers of TSettings and the about screen's tag. Tests open the screen
 * through the main menu and read its rows by object name. They check both what the screen shows
 * and what the session recorded as sent: parameters, response data and call counts. Some tests
 * replace a reply with Answer or Fail before acting, to see a refusal or a missing field reported.
 * The Czech locale is set once for the run, so every short date shown or parsed follows it.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "browse/TTransportBrowseScreen.h"
#include "net/DemoServer.h"
#include "reports/ReportsScreens.h"
#include "reports/TSettings.h"
#include "session/TSession.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The twelve row object names in the order the screen must list them. loadedInScreenOrder compares
// the whole list, so adding, dropping or moving a row means changing this list too.
const QStringList ScreenOrder{u"lbSklad"_s,      u"lbSbornik"_s,   u"lbPokladna"_s,    u"lbDatumTPV"_s,
                              u"lbMzdObd"_s,     u"lbKategorieKJ"_s, u"lbRadaUctenek"_s, u"lbIntrUnits"_s,
                              u"lbObdobi"_s,     u"lbSchranka"_s,  u"lbMaDatumPohl"_s, u"lbCU"_s};

// Reads one string from the JSON parameters the session sent; a missing key or a non-string value
// gives an empty string.
QString sentValue(const QString& AParameters, const QString& AKey)
{
    return QJsonDocument::fromJson(AParameters.toUtf8()).object()[AKey].toString();
}

} // namespace

// The system parameters: loaded in screen order, a list parameter changed through the server's list, the two dates
// in their two formats, refusals that keep the old value, a dataset missing a field; the about screen's tag rule.
class SystemParametersTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dateFormats();
    void loadedInScreenOrder();
    void periodPickedAndReloaded();
    void dates_data();
    void dates();
    void refusedDateKeepsTheValue_data();
    void refusedDateKeepsTheValue();
    void missingField();
    void aboutTagRule();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TSettingsScreen* screen() { return form().Find<TSettingsScreen>(); }
    // Opens the screen the way a user does, through the main menu. A failing QCOMPARE here returns
    // from this helper only, but the test is already marked as failed.
    void showSettings()
    {
        m_session->shell().openMainMenu();
        m_session->shell().tapMenuCommand(u"Systémové proměnné"_s);
        SignedInWindow::settle();
        QCOMPARE(m_session->takeError(), QString());
        QCOMPARE(m_session->activePage(), u"TabItemSettings"_s);
    }
    // Finds a row by object name among the screen's children; a wrong name gives null.
    [[nodiscard]] TSettingsRowItem* row(const QString& AName) { return screen()->findChild<TSettingsRowItem*>(AName); }
    // Taps a date row and answers its picker with ADate; returns the date the picker opened on.
    QDate pickDate(const QString& ARow, QDate ADate)
    {
        QTest::mouseClick(row(ARow), Qt::LeftButton);
        QDialog* picker = screen()->DateEditHelper();
        // No picker means the tap did not reach a date row; the null QDate then fails the caller's
        // comparison.
        if (!picker)
            return {};
        auto* calendar = picker->findChild<QCalendarWidget*>(u"DateEditHelperCalendar"_s);
        const QDate opened = calendar->selectedDate();
        calendar->setSelectedDate(ADate);
        // accept is followed by settle, so the set request and its reply finish before the caller
        // checks.
        picker->accept();
        SignedInWindow::settle();
        return opened;
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void SystemParametersTest::initTestCase()
{
    // Set before any screen is built, so ShortDateText and the value lines use the Czech short
    // date form for the whole run.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QString error;
    m_server = SignedInWindow::StartServer(300, error);
    QVERIFY2(m_server, qPrintable(error));
}

void SystemParametersTest::init()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void SystemParametersTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void SystemParametersTest::dateFormats()
{
    // Both server formats are day-month-year with dashes. The TPV date drops leading zeros
    // (5-3-2017), while the assets date pads them (05-03-2017).
    QCOMPARE(TSettings::DateTPVText(QDate(2017, 3, 5)), u"5-3-2017"_s);
    QCOMPARE(TSettings::AssetsDateText(QDate(2017, 3, 5)), u"05-03-2017"_s);
    QCOMPARE(TSettings::DateTPVText(QDate(2025, 12, 31)), u"31-12-2025"_s);
    // A value line reads back as the date it shows, in the locale's form or the server's.
    QCOMPARE(TSettings::ParseValueDate(TSettings::ShortDateText(QDate(2017, 3, 5))), QDate(2017, 3, 5));
    // The server's dotted form without padding also reads back; the loaded TPV value 13.6.2025 is
    // shown that way.
    QCOMPARE(TSettings::ParseValueDate(u"13.6.2025"_s), QDate(2025, 6, 13));
    // StartDate falls back to the given day when the text is empty or does not parse.
    QCOMPARE(TSettings::StartDate(QString(), QDate(2020, 1, 2)), QDate(2020, 1, 2));
    QCOMPARE(TSettings::StartDate(u"nesmysl"_s, QDate(2020, 1, 2)), QDate(2020, 1, 2));
}

void SystemParametersTest::loadedInScreenOrder()
{
    showSettings();
    QStringList names;
    // Rows() gives the rows in screen order, so comparing names checks the order itself.
    for (TSettingsRowItem* item : screen()->Rows())
        names << item->objectName();
    QCOMPARE(names, ScreenOrder);
    QCOMPARE(row(u"lbObdobi"_s)->Caption(), u"Období"_s);
    QCOMPARE(row(u"lbSklad"_s)->Caption(), u"Organizační struktura"_s);
    QCOMPARE(row(u"lbDatumTPV"_s)->Value(), u"13.6.2025"_s);
    // Every row has a value, and its accessible name joins caption and value, so a screen reader
    // reads both.
    for (TSettingsRowItem* item : screen()->Rows()) {
        QVERIFY2(!item->Value().isEmpty(), qPrintable(item->objectName()));
        QCOMPARE(item->accessibleName(), u"%1: %2"_s.arg(item->Caption(), item->Value()));
    }
    // Loading sends only the version, compared as raw JSON text.
    QCOMPARE(m_session->lastParameters(u"GetSystemParameters"_s), uR"({"Version":"1.0"})"_s);
    // The rows follow the keyboard: Enter on a row changes it.
    row(u"lbObdobi"_s)->setFocus();
    QTest::keyClick(row(u"lbObdobi"_s), Qt::Key_Return);
    SignedInWindow::settle();
    // Enter leads to the same list a tap does.
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
}

void SystemParametersTest::periodPickedAndReloaded()
{
    showSettings();
    // The first ChangePeriod goes with empty response data, and the server answers with the list
    // of periods.
    QTest::mouseClick(row(u"lbObdobi"_s), Qt::LeftButton);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
    QCOMPARE(m_session->lastResponseData(u"ChangePeriod"_s), u"{}"_s);
    TTALNListViewBrowse* list = form().Find<TTransportBrowseScreen>()->ListViewTransportBrowse();
    // RowOf maps the visible record to its row in the table data. GetRow counts from 1, hence the
    // + 1 when taking the JSON the pick should send.
    const int pickedRow = list->MemTable().RowOf(list->VisibleRecNo(1));
    const ResultTable& choices = list->MemTable().Data();
    // The name comes from the Nazev field of that row; the settings row should show it after the
    // reload.
    const QString name = choices.PlainText(pickedRow, choices.FindField(u"Nazev"));
    const QString sent = QString::fromStdString(form().Session().PendingTransport.Browse->GetRow(pickedRow + 1).dump());
    // Counted before the pick, so exactly one more load can be checked afterwards.
    const int loads = int(m_session->transport().Methods().count(u"GetSystemParameters"_s));

    QTest::qWait(400); // a tap right after the list was filled is not taken
    QListView* rows = list->Parts().Rows;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(1, 0)).center());
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    // The pick goes back as the response data of a second ChangePeriod, the same row JSON, while
    // its parameters stay the version alone.
    QCOMPARE(m_session->lastResponseData(u"ChangePeriod"_s), sent);
    QCOMPARE(m_session->lastParameters(u"ChangePeriod"_s), uR"({"Version":"1.0"})"_s);
    // One more GetSystemParameters: the screen reloads after the change, and that is how the new
    // name reaches the row.
    QCOMPARE(int(m_session->transport().Methods().count(u"GetSystemParameters"_s)), loads + 1);
    QCOMPARE(m_session->activePage(), u"TabItemSettings"_s);
    QCOMPARE(row(u"lbObdobi"_s)->Value(), name);
    QVERIFY(!form().Session().PendingTransport.Browse);
}

// emptyStart is the day the picker opens on when the row is empty: yesterday for the TPV date,
// today for the assets date. sent is 5 March 2017 in each method's own format.
void SystemParametersTest::dates_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QDate>("emptyStart");
    QTest::newRow("TPV") << u"lbDatumTPV"_s << u"SetDateOfTPV"_s << u"DateTPV"_s << u"5-3-2017"_s
                         << QDate::currentDate().addDays(-1);
    QTest::newRow("assets") << u"lbMaDatumPohl"_s << u"SetAssetsDate"_s << u"AssetsDate"_s << u"05-03-2017"_s
                            << QDate::currentDate();
}

void SystemParametersTest::dates()
{
    QFETCH(QString, row);
    QFETCH(QString, method);
    QFETCH(QString, key);
    QFETCH(QString, sent);
    QFETCH(QDate, emptyStart);
    showSettings();
    // The picker opens on the value shown; a cancelled picker sends nothing.
    QTest::mouseClick(this->row(row), Qt::LeftButton);
    QDialog* picker = screen()->DateEditHelper();
    QVERIFY(picker);
    // Cancelling must send nothing; Methods() holds no call of this method at all, because the
    // session is new in each test.
    picker->reject();
    SignedInWindow::settle();
    QVERIFY(!m_session->transport().Methods().contains(method));

    // The local QString row hides the helper of the same name, so the helper is reached through
    // this->row. The picker must open on the day shown, read back through ParseValueDate.
    const QDate before = TSettings::ParseValueDate(this->row(row)->Value());
    QCOMPARE(pickDate(row, QDate(2017, 3, 5)), before);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(sentValue(m_session->lastParameters(method), key), sent);
    // The row then shows the new day in the locale's short form, not in the server format that was
    // sent.
    QCOMPARE(this->row(row)->Value(), TSettings::ShortDateText(QDate(2017, 3, 5)));
    QCOMPARE(m_session->activePage(), u"TabItemSettings"_s);

    // An empty value line opens the picker on its default day.
    this->row(row)->SetValue(QString());
    QCOMPARE(pickDate(row, QDate(2018, 12, 24)), emptyStart);
    QCOMPARE(this->row(row)->Value(), TSettings::ShortDateText(QDate(2018, 12, 24)));
}

// Two rows per method. An error flag with a reason shows that reason, while a bare false shows the
// generic message.
void SystemParametersTest::refusedDateKeepsTheValue_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    TTarvikResultBoolean refusedWithReason(false);
    refusedWithReason.IsError = true;
    refusedWithReason.ErrorMessage = u"Období je uzavřeno."_s;
    const TTarvikResultBoolean refused(false);
    for (const QString& method : {u"SetDateOfTPV"_s, u"SetAssetsDate"_s}) {
        // The row follows from the method, so both rows of a method tap the same date row.
        const QString row = method == u"SetDateOfTPV"_s ? u"lbDatumTPV"_s : u"lbMaDatumPohl"_s;
        QTest::newRow(qPrintable(method + u", the server's reason"_s))
            << row << method << BrowseReplies::Reply(refusedWithReason) << u"Období je uzavřeno."_s;
        QTest::newRow(qPrintable(method + u", false alone"_s))
            << row << method << BrowseReplies::Reply(refused) << u"Nepodařilo se změnit popisné údaje"_s;
    }
}

void SystemParametersTest::refusedDateKeepsTheValue()
{
    QFETCH(QString, row);
    QFETCH(QString, method);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    showSettings();
    const QString before = this->row(row)->Value();
    // Answer replaces the reply this method gets when the pick sends it.
    m_session->transport().Answer(method, reply);
    pickDate(row, QDate(2017, 3, 5));
    QCOMPARE(m_session->takeError(), message);
    // A refused change leaves the value that was shown before the pick.
    QCOMPARE(this->row(row)->Value(), before);
}

// The dataset has only Period and Center. Loading reports a missing field named
// AccountingDocumentType, and the screen is not opened, so the agendas page stays.
void SystemParametersTest::missingField()
{
    auto table = BrowseReplies::Texts({u"Period"_s, u"Center"_s}, {{u"2025"_s, u"Praha"_s}});
    TTarvikResultDataSet answer(table);
    m_session->transport().Answer(u"GetSystemParameters"_s, BrowseReplies::Reply(answer));
    m_session->shell().openMainMenu();
    m_session->shell().tapMenuCommand(u"Systémové proměnné"_s);
    SignedInWindow::settle();
    QVERIFY(m_session->takeError().contains(u"AccountingDocumentType"_s));
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
}

// Before anything is loaded, the about screen has tag 0 and a device id of ~.
void SystemParametersTest::aboutTagRule()
{
    auto* about = form().Find<TAboutScreen>();
    QCOMPARE(about->ImageAboutTag(), 0);
    QCOMPARE(about->lblDeviceToken()->text(), u"Device ID: ~"_s);
    // Shown directly, without the menu command, so the request button answers with the
    // MessageNoAbout box instead of opening a request.
    form().SetActivePage(about);
    QTest::mouseClick(about->btnAboutRequest(), Qt::LeftButton);
    QMessageBox* box = m_session->shell().openBox(u"MessageNoAbout"_s);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Bez připojení k serveru nelze požadavek odeslat."_s);
    box->close();

    form().SetActivePage(form().Page(u"TabItemAgendas"));
    m_session->shell().openMainMenu();
    // Opening through the menu loads the about data: the tag becomes 1 and the picture is set, and
    // only then does the request button open the request page.
    m_session->shell().tapMenuCommand(u"O TARVIK Birch"_s);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemAbout"_s);
    QCOMPARE(about->ImageAboutTag(), 1);
    QVERIFY(!about->ImageAbout()->pixmap().isNull());
    QTest::mouseClick(about->btnAboutRequest(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemRequest"_s);

    // A failed about request keeps the picture and the tag.
    m_session->transport().Fail(u"About"_s, u"Spojení bylo přerušeno."_s);
    form().SetActivePage(form().Page(u"TabItemAgendas"));
    m_session->shell().openMainMenu();
    m_session->shell().tapMenuCommand(u"O TARVIK Birch"_s);
    SignedInWindow::settle();
    // Fail made this About call end with its message, which the session reports as its error.
    QCOMPARE(m_session->takeError(), u"Spojení bylo přerušeno."_s);
    QCOMPARE(about->ImageAboutTag(), 1);
}

QTEST_MAIN(SystemParametersTest)
#include "tst_system_parameters.moc"
