/*
 * Starts a demo server with more issued invoices than the session's browse limit and checks the
 * preselect prompt that opening that agenda triggers. The tests cover the prompt's text, a keyword
 * sent as "Where" in a second GetBrowse request, an empty answer that sends the same request again
 * and reopens the prompt, and cancelling, which reports an error and stays on the agenda page. The
 * number of requests is read from the methods recorded by the session's transport. Each test signs
 * in a fresh session and sets the limit before it opens anything.
 */
#include "SignedInWindow.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "session/TSession.h"

#include <QInputDialog>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int Invoices = 700; // the issued invoices of the demo server here
// Set into the session in init; since Invoices is larger, the first browse request always leads to
// the prompt.
constexpr int Limit = 500;
} // namespace

// More records than the limit: the preselect prompt, a keyword sent as "Where", an empty answer that asks again,
// and giving up.
class RecordLimitTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void prompt();
    void keywordSentAsWhere();
    void emptyAnswerAsksAgain();
    void cancelKeepsTheScreen();

private:
    TFormMain& form() { return m_session->form(); }
    // Opens the issued invoices from their agenda and waits for the prompt.
    void openInvoices();
    [[nodiscard]] QInputDialog* openPrompt() const;
    // Counts the GetBrowse requests the transport has recorded for this session.
    [[nodiscard]] int browseCalls() const { return int(m_session->transport().Methods().count(u"GetBrowse"_s)); }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void RecordLimitTest::initTestCase()
{
    QString error;
    m_server = SignedInWindow::StartServer(Invoices, error);
    QVERIFY2(m_server, qPrintable(error));
}

void RecordLimitTest::init()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
    // Set after signing in, so that it applies to every browse request the test makes.
    form().Session().BrowseLimit = Limit;
}

void RecordLimitTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

QInputDialog* RecordLimitTest::openPrompt() const
{
    // Only a visible prompt counts, because a closed one can still exist as a child of the form.
    for (QInputDialog* dialog : m_session->form().findChildren<QInputDialog*>(TBrowse::PreselectPromptName)) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void RecordLimitTest::openInvoices()
{
    m_session->tap(u"lbAgendas"_s, u"Faktury vydané"_s);
    // Waits up to ten seconds for the first request to return and the prompt to appear.
    QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), 10000);
}

void RecordLimitTest::prompt()
{
    openInvoices();
    QInputDialog* dialog = openPrompt();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Předvýběr"_s);
    // The label states both the limit and the number of records found, here 500 and 700.
    QCOMPARE(dialog->labelText(),
             u"V seznamu je více než %1 (%2) položek. Zadejte prosím klíčové slovo pro předvýběr:"_s.arg(Limit).arg(
                 Invoices));
    QVERIFY(dialog->textValue().isEmpty());
    QVERIFY(form().Loading().Panel()->isVisible()); // nothing else starts while the prompt is open
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    dialog->reject();
    // Lets the queued work after the rejection finish before cleanup.
    SignedInWindow::settle();
}

void RecordLimitTest::keywordSentAsWhere()
{
    openInvoices();
    QInputDialog* dialog = openPrompt();
    QVERIFY(dialog);
    dialog->setTextValue(u"novak"_s);
    dialog->accept();
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    // Two requests in all: the first one without a keyword, then one with it.
    QCOMPARE(browseCalls(), 2);
    QCOMPARE(m_session->lastParameters(u"GetBrowse"_s),
             uR"({"Version":"1.1","BrowseName":"29","MaxPocet":"500","Where":"novak"})"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    const TTALNListViewBrowse* list = form().Find<TBrowseScreen>()->ListViewBrowse();
    QCOMPARE(list->PreselectText(), u"novak"_s);
    const int found = list->MemTable().RecordCount();
    QVERIFY(found > 0 && found <= Limit);
    // The profile label shows the agenda with the number of records found.
    QCOMPARE(form().lblProfile()->text(), u"Faktury vydané (%1) • Demo"_s.arg(found));
    QVERIFY(!form().Loading().Panel()->isVisible());
}

void RecordLimitTest::emptyAnswerAsksAgain()
{
    openInvoices();
    QInputDialog* first = openPrompt();
    QVERIFY(first);
    first->accept(); // no keyword: the same request again
    QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), 10000); // the first one was closed: this one is new
    QCOMPARE(browseCalls(), 2);
    QCOMPARE(m_session->lastParameters(u"GetBrowse"_s),
             uR"({"Version":"1.1","BrowseName":"29","MaxPocet":"500","Where":""})"_s);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    openPrompt()->reject();
    SignedInWindow::settle();
}

void RecordLimitTest::cancelKeepsTheScreen()
{
    openInvoices();
    QInputDialog* dialog = openPrompt();
    QVERIFY(dialog);
    dialog->reject();
    SignedInWindow::settle();
    // Giving up reports this error, stays on the agenda page, sends no second request and hides
    // the loading panel.
    QCOMPARE(m_session->takeError(), u"Zadané kritérium neumožnilo získat povolený počet záznamů."_s);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QCOMPARE(browseCalls(), 1);
    QVERIFY(!form().Loading().Panel()->isVisible());
}

QTEST_MAIN(RecordLimitTest)
#include "tst_record_limit.moc"
