/*
 * Checks the support request screen and the device registration shown on the about screen. Each
 * test signs in a fresh window with PATH limited to a temporary folder. A shell script written
 * there plays the desktop mail program and records its arguments in a file under a temporary HOME,
 * so the test can compare the full command line the screen built. The draft depends on the chosen
 * request type, attaches the about picture written into the data folder's hand-on folder, and
 * reports a missing or failing program in a message box. The registration test feeds push-service
 * changes in and checks the session, the label and the database-change request parameters.
 */
#include "SignedInWindow.h"
#include "device/DeviceScreens.h"
#include "device/TDeviceRegistration.h"
#include "device/TRequestMail.h"
#include "net/DemoServer.h"
#include "protocol/KorvexRequests.h"
#include "reports/ReportsScreens.h"
#include "screens/HandOnFolder.h"
#include "session/TSession.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The support request: the draft handed to the desktop's mail program (a fake one on the PATH that writes down its
// arguments) by request type, the picture attached from the program's own folder, no mail program or one that
// fails; and the push registration report with the values the sign-in sends.
class RequestMailTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void draftByRequestType_data();
    void draftByRequestType();
    void noMailProgram_data();
    void noMailProgram();
    void readOnlyUntilTapped();
    void registrationReport();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TRequestScreen* screen() { return form().Find<TRequestScreen>(); }
    // The fake mail program: writes its arguments, one per line-feed-free record, and exits with AExitCode.
    void installMailProgram(int AExitCode)
    {
        // The script's name is what the screen looks for on PATH; init deletes it, so a test that
        // skips installMailProgram has no program.
        const QString path = QDir(m_bin.path()).filePath(u"xdg-email"_s);
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // printf ends every argument with a NUL, so arguments with line breaks, such as the body,
        // come back whole.
        script.write(QByteArray("#!/bin/sh\nprintf '%s\\0' \"$@\" > '") + m_arguments.toUtf8() + "'\nexit " +
                     QByteArray::number(AExitCode) + "\n");
        script.close();
        // The shell can run the file only once the owner has execute permission.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    [[nodiscard]] QStringList sentArguments() const
    {
        QFile file(m_arguments);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on NUL leaves one empty string after the last terminator, which is removed. A
        // missing file means the program never ran and gives an empty list.
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        return arguments;
    }
    void openRequestScreen()
    {
        // Starts from the agendas page, opens the about screen through the main menu and then the
        // request screen from its button, failing on any error on the way.
        form().SetActivePage(form().Page(u"TabItemAgendas"));
        m_session->shell().openMainMenu();
        m_session->shell().tapMenuCommand(u"O TARVIK Birch"_s);
        SignedInWindow::settle();
        QCOMPARE(m_session->takeError(), QString());
        QTest::mouseClick(form().Find<TAboutScreen>()->btnAboutRequest(), Qt::LeftButton);
        QCOMPARE(m_session->activePage(), u"TabItemRequest"_s);
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
    QTemporaryDir m_bin;
    QTemporaryDir m_home;
    QString m_arguments;
    QByteArray m_path;
};

void RequestMailTest::initTestCase()
{
    // PATH is saved before any test changes it, and restored in cleanup and in cleanupTestCase.
    m_path = qgetenv("PATH");
    m_arguments = m_home.filePath(u"arguments"_s);
    // HOME points into a temporary folder, so the Documents folder used below belongs to the test.
    qputenv("HOME", m_home.path().toUtf8());
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp.rows = 100;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void RequestMailTest::init()
{
    // The argument record and the script from the previous test are removed, so a leftover cannot
    // pass a check.
    QFile::remove(m_arguments);
    QFile::remove(QDir(m_bin.path()).filePath(u"xdg-email"_s));
    // Only the fake mail program (and the shell it is written in) can be found.
    qputenv("PATH", (m_bin.path() + u":/bin:/usr/bin"_s).toUtf8());
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void RequestMailTest::cleanup()
{
    // Any open message boxes are closed before the window stops.
    m_session->shell().closeBoxes();
    m_session->stop();
    m_session.reset();
    // noMailProgram narrows PATH further, so it is put back after every test.
    qputenv("PATH", m_path);
}

void RequestMailTest::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void RequestMailTest::draftByRequestType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("typeText");
    QTest::newRow("support") << 0 << u"podpora@tarvik.example"_s << u"TARVIK Lens - technická podpora"_s
                             << u"Technická podpora"_s;
    QTest::newRow("fault") << 1 << u"chyby@tarvik.example"_s << u"TARVIK Lens - nahlášení chyby"_s
                           << u"Nahlášení chyby"_s;
    QTest::newRow("sales") << 2 << u"obchod@tarvik.example"_s << u"TARVIK Lens - obchodní dotaz"_s
                           << u"Obchodní dotaz"_s;
    // Index -1 leaves no type chosen: the recipient and subject fall back to the first type's, and
    // the Request line is left empty.
    QTest::newRow("none selected: the first type's keys, no type text")
        << -1 << u"podpora@tarvik.example"_s << u"TARVIK Lens - technická podpora"_s << QString();
}

void RequestMailTest::draftByRequestType()
{
    QFETCH(int, type);
    QFETCH(QString, recipient);
    QFETCH(QString, subject);
    QFETCH(QString, typeText);
    installMailProgram(0);
    // A file of the user's named like the attachment is left alone.
    const QString documents = QDir(m_home.path()).filePath(u"Documents"_s);
    QDir().mkpath(documents);
    QFile mine(QDir(documents).filePath(u"about.png"_s));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();

    openRequestScreen();
    // The contact field starts read-only (see readOnlyUntilTapped), so it is opened in code before
    // its text is set.
    screen()->edtRequestContact()->setReadOnly(false);
    screen()->edtRequestContact()->setText(u"Jana Nováková"_s);
    screen()->cmbRequestType()->setCurrentIndex(type);
    screen()->memoRequestNote()->setPlainText(u"Nejde tisk.\nDruhý řádek"_s);
    QTest::mouseClick(screen()->btnRequestSend(), Qt::LeftButton);
    // The send finishes asynchronously; QTRY_COMPARE polls until the window is back on the about
    // page.
    QTRY_COMPARE(m_session->activePage(), u"TabItemAbout"_s);
    QVERIFY(!m_session->shell().openBox(u"MessageNoMailProgram"_s));

    const QString attachment =
        QDir(HandOnFolder::PathIn(form().Context().DataFolderPath())).filePath(u"about.png"_s);
    // The fields are joined with CRLF while the note keeps its own LF, and a blank line comes
    // before the closing line.
    const QString body = u"Contact: Jana Nováková\r\nRequest: %1\r\nNote: Nejde tisk.\nDruhý řádek\r\n\r\n"
                         u"Sent from TARVIK Lens."_s.arg(typeText);
    // Flags and their values alternate, and the recipient comes last with no flag before it.
    QCOMPARE(sentArguments(), (QStringList{u"--utf8"_s, u"--subject"_s, subject, u"--body"_s, body,
                                           u"--attach"_s, attachment, recipient}));
    // The attachment is the about screen's picture written to disk, compared by size.
    QCOMPARE(QImage(attachment).size(), form().Find<TAboutScreen>()->AboutPicture().size());
    QVERIFY(mine.open(QIODevice::ReadOnly));
    // The user's own about.png in Documents is untouched, because the attachment goes into the
    // data folder's hand-on folder instead.
    QCOMPARE(mine.readAll(), QByteArray("mine"));
}

void RequestMailTest::noMailProgram_data()
{
    QTest::addColumn<int>("exitCode"); // -1: none on the PATH
    QTest::newRow("none") << -1;
    QTest::newRow("it fails") << 3;
}

void RequestMailTest::noMailProgram()
{
    QFETCH(int, exitCode);
    // A non-negative code installs a script that exits with that code. The -1 row leaves the
    // folder empty and also drops /bin and /usr/bin from PATH, so no program is found.
    if (exitCode >= 0)
        installMailProgram(exitCode);
    else
        qputenv("PATH", m_bin.path().toUtf8()); // nothing there
    openRequestScreen();
    QTest::mouseClick(screen()->btnRequestSend(), Qt::LeftButton);
    QMessageBox* box = nullptr;
    // The box appears only once the failure is known, so it is polled for; the extra parentheses
    // mark the assignment inside the condition.
    QTRY_VERIFY((box = m_session->shell().openBox(u"MessageNoMailProgram"_s)));
    QCOMPARE(box->text(), u"Outlook není k dispozici."_s);
    QCOMPARE(m_session->activePage(), u"TabItemAbout"_s);
    // The screen stays on the about page and the send button is enabled again, so the user can try
    // again.
    QVERIFY(screen()->btnRequestSend()->isEnabled());
}

void RequestMailTest::readOnlyUntilTapped()
{
    openRequestScreen();
    QLineEdit* contact = screen()->edtRequestContact();
    // Contact and note start read-only, with the first of three types chosen.
    QVERIFY(contact->isReadOnly());
    QVERIFY(screen()->memoRequestNote()->isReadOnly());
    QCOMPARE(screen()->cmbRequestType()->currentIndex(), 0);
    QCOMPARE(screen()->cmbRequestType()->count(), 3);
    // A click opens the contact for typing, and the typed keys land in it.
    QTest::mouseClick(contact, Qt::LeftButton);
    QVERIFY(!contact->isReadOnly());
    QTest::keyClicks(contact, u"Petr"_s);
    QCOMPARE(contact->text(), u"Petr"_s);
    // A key typed into the note opens it as well, and lands in it.
    screen()->memoRequestNote()->setFocus();
    QTest::keyClicks(screen()->memoRequestNote(), u"x"_s);
    QVERIFY(!screen()->memoRequestNote()->isReadOnly());
    QCOMPARE(screen()->memoRequestNote()->toPlainText(), u"x"_s);
    // The type list is refilled with the texts and keeps its choice.
    screen()->cmbRequestType()->setCurrentIndex(2);
    // Switching to language 2 refills the type list; the choice at index 2 survives and shows that
    // language's text.
    form().Context().RefreshTexty(true, 2);
    QCOMPARE(screen()->cmbRequestType()->currentIndex(), 2);
    QCOMPARE(screen()->cmbRequestType()->currentText(), form().Context().Text(u"xLenscmbRequestDesc2"_s));
    QVERIFY(!screen()->btnRequestSend()->accessibleName().isEmpty());
}

void RequestMailTest::registrationReport()
{
    auto* about = form().Find<TAboutScreen>();
    // Before any push registration, the label shows a tilde.
    QCOMPARE(about->lblDeviceToken()->text(), u"Device ID: ~"_s);
    // Without a push service nothing was reported: the sign-in sent empty values.
    const QJsonObject sent = QJsonDocument::fromJson(m_session->lastParameters(u"ChangeDatabase"_s).toUtf8()).object();
    // The default "missing" tells an absent key apart from an empty value: the sign-in sent both
    // keys, empty.
    QCOMPARE(sent[u"DeviceToken"_s].toString(u"missing"_s), QString());
    QCOMPARE(sent[u"DeviceID"_s].toString(u"missing"_s), QString());

    const QHash<QString, QString> values{{u"DeviceToken"_s, u"tok-1"_s}, {u"DEVICEID"_s, u"0123456789abcdefXYZ"_s}};
    // Only a change that carries pcDeviceToken is taken up; the DEVICEID key in the values fills
    // the session's DeviceID.
    TDeviceRegistration::OnChange(form().Context(), TDeviceRegistration::pcStatus, values);
    QCOMPARE(form().Session().DeviceToken, QString()); // a status change alone does nothing
    TDeviceRegistration::OnChange(form().Context(),
                                  TDeviceRegistration::pcStatus | TDeviceRegistration::pcDeviceToken, values);
    QCOMPARE(form().Session().DeviceToken, u"tok-1"_s);
    QCOMPARE(form().Session().DeviceID, u"0123456789abcdefXYZ"_s);
    // The label keeps the first 15 characters of the ID, 0123456789abcde, and adds three dots.
    QCOMPARE(about->lblDeviceToken()->text(), u"Device ID: 0123456789abcde..."_s);
    // An empty change clears DeviceID, and the label shows only the dots.
    TDeviceRegistration::OnChange(form().Context(), TDeviceRegistration::pcDeviceToken, {});
    QCOMPARE(form().Session().DeviceID, QString());
    QCOMPARE(about->lblDeviceToken()->text(), u"Device ID: ..."_s);

    // The database requests send what was reported.
    TDeviceRegistration::OnChange(form().Context(), TDeviceRegistration::pcDeviceToken, values);
    // The database-change request built from the session identity carries the token and ID that
    // were reported.
    const ordered_json next = KorvexRequests::ChangeDatabase(u"DEMO_FIRMA"_s, form().Session().Identity()).parameters;
    QCOMPARE(QString::fromStdString(next["DeviceToken"].get<std::string>()), u"tok-1"_s);
    QCOMPARE(QString::fromStdString(next["DeviceID"].get<std::string>()), u"0123456789abcdefXYZ"_s);
}

QTEST_MAIN(RequestMailTest)
#include "tst_request_mail.moc"
