/*
 * Covers the case where opening an agenda makes the server ask a question instead of answering.
 * The reply is a browse of choices, held in the session's PendingTransport and shown on the
 * transport screen. Picking a row stores it as PendingResponse and repeats the interrupted request
 * with that row as its response data. On success both pending values are cleared and the answered
 * browse is shown; on failure the pick is kept for the next repeat of the same request. A repeat
 * registered by another area runs through its own callback instead of fetching a browse.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "browse/TTransportBrowseScreen.h"
#include "net/DemoServer.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "session/TSession.h"

#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Organizace, used elsewhere, answers directly with a browse.
const QString Agenda = QStringLiteral("Aktivity organizace"); // asks for an organisation first
} // namespace

// A question of the server: the transport screen, Back refused there, the picked row sent with the interrupted
// request repeated, and the repeat of a request of another area.
class TransportBrowseTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void questionAnsweredAndRequestRepeated();
    void pickAfterLocalSort();
    void failedRepeatKeepsThePick();
    void pickAnswersOnlyItsRequest();
    void repeatLeftByAnotherArea();
    void questionWithoutRows();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TTALNListViewBrowse* transportList()
    {
        return form().Find<TTransportBrowseScreen>()->ListViewTransportBrowse();
    }
    // Opens the agenda that asks and waits for its question.
    void ask();
    // Taps visible row ARow of the transport list as a user does.
    void pick(int ARow);
    // Returns the JSON text of the question's record ARecordNumber, counted from 1 in the order
    // the server sent the rows, for comparison with the response data actually sent.
    [[nodiscard]] QString pendingRow(int ARecordNumber)
    {
        return QString::fromStdString(form().Session().PendingTransport.Browse->GetRow(ARecordNumber).dump());
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void TransportBrowseTest::initTestCase()
{
    QString error;
    m_server = SignedInWindow::StartServer(600, error);
    QVERIFY2(m_server, qPrintable(error));
}

void TransportBrowseTest::init()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
    // BrowseLimit is what a plain browse sends as MaxPocet, seen as 500 in
    // pickAnswersOnlyItsRequest.
    form().Session().BrowseLimit = 500;
}

void TransportBrowseTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void TransportBrowseTest::ask()
{
    // Any error, or any page other than the transport screen, fails the test before a pick is
    // tried.
    m_session->tap(u"lbAgendas"_s, Agenda);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
    QVERIFY(form().Session().PendingTransport.Browse);
}

void TransportBrowseTest::pick(int ARow)
{
    QTest::qWait(400); // a tap right after the list was filled is not taken
    QListView* rows = transportList()->Parts().Rows;
    // The rectangle comes from the list's own model row, so the tap lands where the user sees row
    // ARow whatever local sort is on; an invalid rectangle means the row is not laid out.
    const QRect rect = rows->visualRect(rows->model()->index(ARow, 0));
    QVERIFY(rect.isValid());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rect.center());
    // settle lets the repeated request and the calls it starts finish before the test reads them.
    SignedInWindow::settle();
}

void TransportBrowseTest::questionAnsweredAndRequestRepeated()
{
    ask();
    // At least three choices are needed, because the third row is picked below.
    const int choices = transportList()->MemTable().RecordCount();
    QVERIFY(choices >= 3);
    const QString title = form().Session().PendingTransport.Browse->Result->BrowseName;
    QCOMPARE(transportList()->LabelBrowseText(), title);
    // The profile line shows the question's title and its row count, and the loading panel is
    // already hidden while the server waits.
    QCOMPARE(form().lblProfile()->text(), u"%1 (%2) • Demo"_s.arg(title).arg(choices));
    QVERIFY(!form().Loading().Panel()->isVisible());

    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton); // the server waits for a pick
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
    // Back does not leave the screen; it opens the refusal box, which is closed before the pick.
    QMessageBox* refusal = m_session->shell().openBox(u"MessageTransportBrowse"_s);
    QVERIFY(refusal);
    QCOMPARE(refusal->text(), u"Nejdřív prosím vyberte hodnotu ze seznamu."_s);
    refusal->close();

    // Visible row 2 is the third row, which with no local sort is record 3, so its JSON must be
    // what the repeat sends.
    const QString third = pendingRow(3);
    // Calls are counted before the pick so that the two new ones can be told apart.
    const int calls = int(m_session->transport().Calls().size());
    pick(2);
    QCOMPARE(m_session->takeError(), QString());
    const std::vector<KorvexCall> sent = m_session->transport().Calls();
    QCOMPARE(int(sent.size()), calls + 2); // the repeated request, then the actions of the browse it brought
    const KorvexCall& repeated = sent[sent.size() - 2];
    QCOMPARE(repeated.method, u"GetBrowseSpecial"_s);
    QCOMPARE(QString::fromStdString(repeated.parameters.dump()), u"{}"_s); // no parameter object
    QCOMPARE(QString::fromStdString(repeated.responseData.dump()), third);
    QCOMPARE(sent.back().method, u"GetBrowseActions"_s);

    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    const TTALNListViewBrowse* activities = form().Find<TBrowseScreen>()->ListViewBrowse();
    // After the answer, the profile line names the agenda itself, with the answered browse's
    // record count.
    QCOMPARE(form().lblProfile()->text(), u"%1 (%2) • Demo"_s.arg(Agenda).arg(activities->MemTable().RecordCount()));
    QVERIFY(!form().Session().PendingResponse);
    QVERIFY(!form().Session().PendingTransport.Browse);
    // The question is no step of the history: Back goes to the agendas.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
}

void TransportBrowseTest::pickAfterLocalSort()
{
    ask();
    TTALNListViewBrowse* list = transportList();
    list->CycleFirstColumnSort();
    list->CycleFirstColumnSort(); // descending
    // VisibleRecNo(0) is the record shown first, and RowOf gives its data row counted from 0.
    // Adding 1 turns it into the server's record number: for example, data row 4 is record 5.
    const int shownFirst = list->VisibleRecNo(0);
    const int received = list->MemTable().RowOf(shownFirst) + 1;
    QVERIFY(received != 1); // the order on screen is not the one received
    const QString expected = pendingRow(received);
    // Tapping the top visible row must send that row, not the first row received.
    pick(0);
    QCOMPARE(m_session->lastResponseData(u"GetBrowseSpecial"_s), expected);
}

void TransportBrowseTest::failedRepeatKeepsThePick()
{
    ask();
    const QString second = pendingRow(2);
    // Fail makes GetBrowseSpecial fail with this message, so the repeat after the pick fails.
    m_session->transport().Fail(u"GetBrowseSpecial"_s, u"Spojení bylo přerušeno."_s);
    pick(1);
    QCOMPARE(m_session->takeError(), u"Spojení bylo přerušeno."_s);
    // A failed repeat drops back to the agendas but keeps the picked row in PendingResponse.
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QVERIFY(form().Session().PendingResponse);

    // Once the failure is forgotten, opening the agenda again sends the kept row at once instead
    // of asking anew, with no parameter object.
    m_session->transport().Forget(u"GetBrowseSpecial"_s);
    m_session->tap(u"lbAgendas"_s, Agenda); // the same row goes again
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->lastParameters(u"GetBrowseSpecial"_s), u"{}"_s);
    QCOMPARE(m_session->lastResponseData(u"GetBrowseSpecial"_s), second);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QVERIFY(!form().Session().PendingResponse);
}

void TransportBrowseTest::pickAnswersOnlyItsRequest()
{
    ask();
    m_session->transport().Fail(u"GetBrowseSpecial"_s, u"Spojení bylo přerušeno."_s);
    pick(0);
    QCOMPARE(m_session->takeError(), u"Spojení bylo přerušeno."_s);
    QVERIFY(form().Session().PendingResponse);
    // A different agenda does not receive the kept pick: GetBrowse goes with its own parameters
    // and empty response data, and the kept pick is dropped afterwards.
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s); // another browse: asked for with its own parameters
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->lastParameters(u"GetBrowse"_s),
             uR"({"Version":"1.1","BrowseName":"1","MaxPocet":"500","Where":""})"_s);
    QCOMPARE(m_session->lastResponseData(u"GetBrowse"_s), u"{}"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QVERIFY(!form().Session().PendingResponse);
}

void TransportBrowseTest::repeatLeftByAnotherArea()
{
    // A question built by hand with two rows, registered under the Graph area with a callback that
    // counts repeats, so no server reply is involved.
    auto question = std::make_shared<TTarvikResultBrowse>();
    question->ResultType = TTarvikResultType::trtRequest;
    question->Result->QueryBrowse =
        BrowseReplies::Texts({u"ID"_s, u"Nazev"_s}, {{u"1"_s, u"Leden"_s}, {u"2"_s, u"Únor"_s}});
    int repeats = 0;
    form().Session().PendingTransport = {question, u"Graph"_s, [&repeats] { ++repeats; }};
    // Answering with record 2 stores that row as a one-element array in PendingResponse and runs
    // the area's callback once, without asking for a browse.
    TBrowse::GetTransportBrowseData(form().Context(), 2);
    QCOMPARE(repeats, 1);
    QVERIFY(form().Session().PendingResponse);
    QCOMPARE(QString::fromStdString(form().Session().PendingResponse->dump()), uR"([{"ID":"2","Nazev":"Únor"}])"_s);
    QVERIFY(!m_session->transport().Methods().contains(u"GetBrowse"_s));
}

void TransportBrowseTest::questionWithoutRows()
{
    // The server's answer is replaced by a question that has columns but no rows.
    m_session->transport().Answer(
        u"GetBrowseSpecial"_s,
        BrowseReplies::Browse(BrowseReplies::Texts({u"ID"_s, u"Nazev"_s}, {}), TTarvikResultType::trtRequest));
    m_session->tap(u"lbAgendas"_s, Agenda);
    // Nothing to pick from: the screen that could not be left is not shown.
    QCOMPARE(m_session->takeError(), u"Nepodařilo se získat přehled"_s);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QVERIFY(!form().Session().PendingTransport.Browse);
    // The loading panel is hidden even though the agenda failed.
    QVERIFY(!form().Loading().Panel()->isVisible());
}

QTEST_MAIN(TransportBrowseTest)
#include "tst_transport_browse.moc"
