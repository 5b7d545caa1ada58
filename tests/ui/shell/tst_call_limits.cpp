#include "LoopbackHttpServer.h"
#include "ShellFixture.h"

#include "net/DemoServer.h"
#include "protocol/ConnectionTexts.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "runner/RequestJob.h"
#include "screens/TAppSettings.h"
#include "signin/TLogin.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Setting = TAppSettings::Setting;

// The limits of a server call as the user meets them in the real window: the overlay's Cancel, the overall
// deadline of a call, and both limits kept with the application settings.
class CallLimitsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cancelReturnsControl_data();
    void cancelReturnsControl();
    void deadlineEndsADrippingCall();
    void limitsAreKeptAndApplied();

private:
    TFormMain& form() { return m_shell->form(); }
    // Copies a REST profile into the window as a profile tap does and starts the sign-in.
    void login(const QString& user, const QString& host, quint16 port);
    // Waits until no request job is left and none follows.
    void settle();
    [[nodiscard]] QString takeError();

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<ShellFixture> m_shell;
};

void CallLimitsTest::initTestCase()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void CallLimitsTest::init()
{
    m_shell = std::make_unique<ShellFixture>();
    m_shell->start();
}

void CallLimitsTest::cleanup()
{
    settle();
    m_shell->stop();
    m_shell.reset();
}

void CallLimitsTest::login(const QString& user, const QString& host, quint16 port)
{
    TSession& session = form().Session();
    session.LoginName = user;
    session.LoginPassword = u"demo"_s;
    session.LoginDatabase.clear();
    session.LoginProtocol = TTALNLoginProtocol::tlpRest;
    session.LoginHTTP = u"HTTP"_s;
    session.LoginHost = host;
    session.LoginPort = QString::number(port);
    TLogin::Login(form().Context());
}

void CallLimitsTest::settle()
{
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 20000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
}

QString CallLimitsTest::takeError()
{
    QMessageBox* box = m_shell->openBox(u"MessageError"_s);
    const QString text = box ? box->text() : QString();
    if (box)
        box->close();
    return text;
}

void CallLimitsTest::cancelReturnsControl_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void CallLimitsTest::cancelReturnsControl()
{
    QFETCH(bool, escape);
    LoopbackHttpServer silent;
    silent.enqueue(ScriptedAnswer::hang());

    TPanelLoading* panel = form().Loading().Panel();
    QPushButton* cancel = panel->CancelButton();
    QElapsedTimer waited;
    waited.start();
    login(u"novak"_s, LoopbackHttpServer::host(), silent.port());
    QVERIFY(panel->isVisible());
    QVERIFY(!cancel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 6000);
    QVERIFY2(waited.elapsed() >= 2500, "Cancel is offered only once the call has run for a while");
    QVERIFY(silent.waitForRequests(1));
    QCOMPARE(cancel->text(), u"Zrušit"_s);
    QCOMPARE(cancel->accessibleName(), u"Zrušit"_s);

    if (escape)
        QTest::keyClick(panel, Qt::Key_Escape);
    else
        QTest::mouseClick(cancel, Qt::LeftButton);

    // Control is back at once: the overlay is gone and the sign-in's failure step has run.
    QVERIFY(!panel->isVisible());
    QCOMPARE(form().ActivePage()->objectName(), u"TabItemProfiles"_s);
    QCOMPARE(takeError(), u"Požadavek na server byl zrušen, jeho odpověď se nepoužije."_s);
    // The abandoned call lets its worker go soon, though the server never answers.
    QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 3000);

    // The window is usable: the next sign-in goes through.
    login(u"novak"_s, m_server->host(), m_server->restPort());
    settle();
    QCOMPARE(takeError(), QString());
    QCOMPARE(form().ActivePage()->objectName(), u"TabItemDatabases"_s);
}

void CallLimitsTest::deadlineEndsADrippingCall()
{
    form().Settings().SetValue(Setting::CallDeadline, 2);
    QCOMPARE(form().Session().Connection().callDeadline(), std::chrono::milliseconds(2s));

    // Never silent for long, so the idle time-out never ends it; done only after some 10 s.
    LoopbackHttpServer dripping;
    dripping.enqueue(ScriptedAnswer::largeResult(500).dripped(20ms));
    QElapsedTimer waited;
    waited.start();
    login(u"novak"_s, LoopbackHttpServer::host(), dripping.port());
    QTRY_VERIFY_WITH_TIMEOUT(m_shell->openBox(u"MessageError"_s), 8000);
    const qint64 took = waited.elapsed();
    QVERIFY2(took >= 1900 && took < 6000, qPrintable(u"the call ended after %1 ms"_s.arg(took)));
    const QString server = LoopbackHttpServer::host() + u':' + QString::number(dripping.port());
    const QString shown = takeError();
    QVERIFY2(shown.contains(ConnectionTexts::CallDeadlinePassed(server, 2s)), qPrintable(shown));
    QVERIFY(!form().Loading().Panel()->isVisible());
    QCOMPARE(form().ActivePage()->objectName(), u"TabItemProfiles"_s);
}

void CallLimitsTest::limitsAreKeptAndApplied()
{
    // A first start: the defaults reach the connection.
    QCOMPARE(form().Settings().IdleTimeout(), 30);
    QCOMPARE(form().Settings().CallDeadline(), 600);
    QCOMPARE(form().Session().Connection().timeout(), std::chrono::milliseconds(30s));
    QCOMPARE(form().Session().Connection().callDeadline(), std::chrono::milliseconds(10min));

    form().Settings().SetValue(Setting::IdleTimeout, 12);
    form().Settings().SetValue(Setting::CallDeadline, 90);
    form().Settings().SetValue(Setting::CallDeadline, 0); // no call may be given no time at all
    QCOMPARE(form().Session().Connection().timeout(), std::chrono::milliseconds(12s));
    QCOMPARE(form().Session().Connection().callDeadline(), std::chrono::milliseconds(90s));

    TFormMain& again = m_shell->restart();
    QCOMPARE(again.Settings().IdleTimeout(), 12);
    QCOMPARE(again.Settings().CallDeadline(), 90);
    QCOMPARE(again.Session().Connection().timeout(), std::chrono::milliseconds(12s));
    QCOMPARE(again.Session().Connection().callDeadline(), std::chrono::milliseconds(90s));
}

QTEST_MAIN(CallLimitsTest)
#include "tst_call_limits.moc"
