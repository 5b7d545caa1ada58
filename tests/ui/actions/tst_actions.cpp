/*
 * Drives the action drawers of a browse and of an item detail against the demo server, checking
 * both what the client sends and where it ends up. init() and cleanup() give each test a freshly
 * signed-in window. A typical test opens an agenda, ticks records and runs an action by its
 * description. It then inspects the recorded RunExternalAction and follow-up calls, the active
 * page, the error the session took, and whether the session's MenuAction is the same object as
 * before. Data-driven tests cover which keys are sent and how malformed or refused answers are
 * reported.
 */
#include "ActionsFixture.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "BrowseReplies.h"
#include "runner/RequestJob.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Formats keys as a JSON array without spaces, matching the dumped parameters: {3, 7} gives
// "[3,7]" and an empty list gives "[]".
QString ids(const QList<qint64>& AIds)
{
    QStringList texts;
    for (const qint64 id : AIds)
        texts << QString::number(id);
    return u"["_s + texts.join(u',') + u"]"_s;
}

// ordered_json keeps insertion order and dumps compactly without an indent, so expected JSON can
// be compared as a literal string.
QString json(const ordered_json& AValue)
{
    return QString::fromStdString(AValue.dump());
}

} // namespace

// Server actions on records: the action list of a browse, starting an action from the browse's and the
// detail's drawer, and every kind of answer.
class ActionsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so no test sees the window or the recorded calls of
    // another.
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }
    void actionList();
    void selectedRows_data();
    void selectedRows();
    void detailMenuSendsTheOpenRecord();
    void emptyDataSetRefreshesInOrder();
    void dialogAnsweredTwice();
    void linkedBrowseAndBack();
    void relogin();
    void approveAbsence();
    void badAnswers_data();
    void badAnswers();
    void keyboardAndNames();

private:
    TFormMain& form() { return m_fixture.form(); }
    SignedInWindow& session() { return m_fixture.session(); }
    ActionsFixture m_fixture;
};

void ActionsTest::actionList()
{
    m_fixture.openAgenda(u"Organizace"_s);
    // MenuAction is the session's current action list. Later tests compare its identity to tell a
    // restored list from a replaced one.
    const auto& actions = form().Session().MenuAction;
    QVERIFY(actions);
    // Four action records show as five entries, Akce followed by the four descriptions.
    QCOMPARE(actions->RecordCount(), 4);
    QVERIFY(m_fixture.browse()->btnBrowseEdit()->isEnabled());
    QVERIFY(m_fixture.browse()->btnBrowseMenu()->isEnabled());
    QVERIFY(form().Find<TItemDetailScreen>()->btnItemDetailMenu()->isEnabled());
    QTest::mouseClick(m_fixture.browse()->btnBrowseMenu(), Qt::LeftButton);
    QCOMPARE(m_fixture.browse()->ActionList()->EntryTexts(),
             (QStringList{u"Akce"_s, u"Upravit údaje organizace"_s, u"Ověřit v obchodním rejstříku"_s,
                          u"Kontaktní osoby organizace"_s, u"Statistika organizací podle kategorie"_s}));
    // Closes the drawer before the next agenda is opened.
    m_fixture.browse()->ActionDrawer()->HideMaster();

    // A browse without actions: the three buttons are off and the menus are empty.
    m_fixture.openAgenda(u"Faktury přijaté"_s);
    // An agenda without actions still has a MenuAction, only with no records. That is enough to
    // disable the edit, menu and detail-menu buttons.
    QVERIFY(form().Session().MenuAction);
    QCOMPARE(form().Session().MenuAction->RecordCount(), 0);
    QVERIFY(!m_fixture.browse()->btnBrowseEdit()->isEnabled());
    QVERIFY(!m_fixture.browse()->btnBrowseMenu()->isEnabled());
    QVERIFY(!form().Find<TItemDetailScreen>()->btnItemDetailMenu()->isEnabled());
    // The drawer is opened directly because its menu button is disabled.
    m_fixture.browse()->ActionDrawer()->ShowMaster();
    QVERIFY(m_fixture.browse()->ActionList()->EntryTexts().isEmpty());
    m_fixture.browse()->ActionDrawer()->HideMaster();
    // Also confirms that an empty action list is not reported as an error.
    QCOMPARE(session().takeError(), QString());
}

void ActionsTest::selectedRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("sent"); // records whose keys go, in order; empty with refused
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("page");

    // As the row name says, this action sends no records even with two ticked. keys stays empty
    // and SelectedRows dumps as [].
    QTest::newRow("no records for ParamHe 0")
        << u"Statistika organizací podle kategorie"_s << u"ORG_STATISTIKA"_s << QList<int>{2, 5}
        << QList<int>{} << false << u"TabItemBrowseLinked"_s;
    // Ticked as 3, 1, 2, the keys still go in list order, as records 1, 2, 3.
    QTest::newRow("three ticked in list order")
        << u"Kontaktní osoby organizace"_s << u"ORG_KONTAKTY"_s << QList<int>{3, 1, 2} << QList<int>{1, 2, 3}
        << false << u"TabItemBrowseLinked"_s;
    // With nothing ticked, the client refuses on its own. The test expects an error, no
    // RunExternalAction call, and the browse still showing.
    QTest::newRow("none ticked is refused") << u"Ověřit v obchodním rejstříku"_s << u"ORG_OVERIT"_s
                                            << QList<int>{} << QList<int>{} << true << u"TabItemBrowse"_s;
}

void ActionsTest::selectedRows()
{
    QFETCH(QString, action);
    QFETCH(QString, id);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, sent);
    QFETCH(bool, refused);
    QFETCH(QString, page);

    m_fixture.openAgenda(u"Organizace"_s);
    // Kept for comparison. On refusal the same list must remain; on success it must have moved to
    // BackupMenuAction.
    const auto actions = form().Session().MenuAction;
    m_fixture.tick(ticked);
    QList<qint64> keys;
    // Keys are read before the action runs, while the browse still shows the ticked records.
    for (const int recNo : sent)
        keys << m_fixture.idOf(recNo);
    m_fixture.runAction(action);

    const QList<KorvexCall> runs = m_fixture.calls(u"RunExternalAction"_s);
    if (refused) {
        QCOMPARE(session().takeError(), u"Není vybrán žádný záznam."_s);
        QVERIFY(runs.isEmpty()); // nothing was sent
        QCOMPARE(form().Session().MenuAction, actions);
    } else {
        QCOMPARE(session().takeError(), QString());
        QCOMPARE(runs.size(), 1);
        // The exact JSON has Version first, then ActionID and the keys, e.g.
        // {"Version":"1.0","ActionID":"ORG_KONTAKTY","SelectedRows":[k1,k2,k3]}.
        QCOMPARE(json(runs.front().parameters),
                 uR"({"Version":"1.0","ActionID":"%1","SelectedRows":%2})"_s.arg(id, ids(keys)));
        QVERIFY(!form().Session().MenuAction); // no actions on the linked browse
        QCOMPARE(form().Session().BackupMenuAction, actions);
        // The linked browse is labelled with the action's description.
        QCOMPARE(form().Find<TBrowseLinkedScreen>()->ListViewBrowseLinked()->LabelBrowseText(), action);
    }
    QCOMPARE(session().activePage(), page);
}

void ActionsTest::detailMenuSendsTheOpenRecord()
{
    m_fixture.openAgenda(u"Organizace"_s);
    const auto actions = form().Session().MenuAction;
    const qint64 id = m_fixture.idOf(4);
    // Opens record 4 in the item detail. That screen's drawer then sends only this one record's
    // key.
    m_fixture.browse()->ListViewBrowse1LVItemClick(4);
    QCOMPARE(session().activePage(), u"TabItemItemDetail"_s);

    m_fixture.runAction(u"Ověřit v obchodním rejstříku"_s, true);
    QCOMPARE(session().takeError(), QString());
    QCOMPARE(json(m_fixture.calls(u"RunExternalAction"_s).front().parameters),
             uR"({"Version":"1.0","ActionID":"ORG_OVERIT","SelectedRows":[%1]})"_s.arg(id));
    // Finished: the browse is asked again and shows the change; the detail above it is done with.
    QCOMPARE(session().transport().Methods().last(), u"RefreshBrowse"_s);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(form().Session().MenuAction, actions);
    const TBrowseTable& table = m_fixture.list()->MemTable();
    const int note = table.FindField(u"Poznamka");
    int changed = 0;
    // Records are numbered from 1. Exactly one record may carry the new note, and it must be the
    // record whose key was sent.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        if (table.PlainText(recNo, note).startsWith(u"Ověřeno v obchodním rejstříku"_s)) {
            ++changed;
            QCOMPARE(m_fixture.idOf(recNo), id);
        }
    }
    QCOMPARE(changed, 1);
    // Back from the refreshed browse goes straight to the agenda tiles, with no detail in between.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemAgendas"_s);
}

void ActionsTest::emptyDataSetRefreshesInOrder()
{
    m_fixture.openAgenda(u"Organizace"_s);
    form().Session().strProOrder = u"F.Nazev DESC"_s; // as the sort screen leaves it
    // The form's screen stack is saved so the test can show afterwards that no page was pushed or
    // popped.
    const QList<QWidget*> history = form().Stack();
    m_fixture.tick({1, 2});
    m_fixture.runAction(u"Ověřit v obchodním rejstříku"_s);
    QCOMPARE(session().takeError(), QString());
    // The refresh after this action carries only Version and the order the session had, here the
    // one set by hand above.
    QCOMPARE(session().lastParameters(u"RefreshBrowse"_s),
             uR"({"Version":"1.0","OrderBy":"F.Nazev DESC"})"_s);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(form().Stack(), history); // the same screen, the history as it was
    QVERIFY(form().Session().MenuAction);
    QCOMPARE(form().Session().MenuAction->RecordCount(), 4);
    QVERIFY(!m_fixture.list()->EditMode()); // a new list: nothing ticked any more
}

void ActionsTest::dialogAnsweredTwice()
{
    m_fixture.openAgenda(u"Kontaktní osoby"_s);
    const auto actions = form().Session().MenuAction;
    m_fixture.tick({1, 2});
    m_fixture.runAction(u"Odeslat vizitku e-mailem"_s);
    // Two calls are expected: the action itself, and the acknowledgement of the dialog it answered
    // with. The acknowledgement repeats the same parameters with empty data, and the dialog's text
    // is what takeError() returns.
    const QList<KorvexCall> runs = m_fixture.calls(u"RunExternalAction"_s);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(json(runs[1].parameters), json(runs[0].parameters));
    QCOMPARE(json(runs[1].responseData), u"{}"_s); // the acknowledgement carries no data
    QCOMPARE(session().takeError(), u"Vizitka byla odeslána 2 kontaktům."_s);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(form().Session().MenuAction, actions);
}

void ActionsTest::linkedBrowseAndBack()
{
    m_fixture.openAgenda(u"Organizace"_s);
    const auto actions = form().Session().MenuAction;
    m_fixture.tick({1, 2, 3, 4});
    m_fixture.runAction(u"Kontaktní osoby organizace"_s);
    QCOMPARE(session().activePage(), u"TabItemBrowseLinked"_s);
    // The follow-up the server expects after a browse it produced: no parameters, an empty data array.
    const QList<KorvexCall> followUps = m_fixture.calls(u"GetBrowse"_s);
    QCOMPARE(json(followUps.last().parameters), u"{}"_s);
    QCOMPARE(json(followUps.last().responseData), u"[]"_s);
    QVERIFY(form().Session().LinkedBrowseResult);
    // The profile label shows the action's description followed by text in parentheses.
    QVERIFY(form().lblProfile()->text().startsWith(u"Kontaktní osoby organizace ("_s));

    TTALNListViewBrowse* linked = form().Find<TBrowseLinkedScreen>()->ListViewBrowseLinked();
    QVERIFY(linked->MemTable().RecordCount() > 0);
    // Opening a linked record and pressing Back twice walks down the stack. It goes from the
    // linked detail to the linked browse, which has no actions, and then to the original browse
    // with its own MenuAction object again.
    form().Find<TBrowseLinkedScreen>()->ListViewBrowseLinked1LVItemClick(1);
    QCOMPARE(session().activePage(), u"TabItemLinkedItemDetail"_s);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemBrowseLinked"_s);
    QVERIFY(!form().Session().MenuAction);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(form().Session().MenuAction, actions); // the browse offers its actions again
}

void ActionsTest::relogin()
{
    m_fixture.openAgenda(u"Kontaktní osoby"_s);
    // This action returns to the profile page and reports no error.
    m_fixture.runAction(u"Přihlásit se znovu"_s);
    QCOMPARE(session().takeError(), QString());
    QCOMPARE(session().activePage(), u"TabItemProfiles"_s);
}

void ActionsTest::approveAbsence()
{
    m_fixture.openAgenda(u"Schvalování nepřítomností"_s);
    // The key is read before the action. Afterwards the record is found by its note and matched by
    // key, not by its position.
    const qint64 id = m_fixture.idOf(3);
    m_fixture.tick({3});
    m_fixture.runAction(u"Schválit nepřítomnost"_s);
    QCOMPARE(session().takeError(), QString());
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    // The refreshed browse shows the absence approved.
    const TBrowseTable& table = m_fixture.list()->MemTable();
    int approved = 0;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        if (table.PlainText(recNo, table.FindField(u"Poznamka")).startsWith(u"Schváleno"_s)) {
            ++approved;
            QCOMPARE(m_fixture.idOf(recNo), id);
            // Stav is compared as DisplayText, the shown value, while the note is read as plain
            // text.
            QCOMPARE(table.DisplayText(recNo, table.FindField(u"Stav")), u"Schválená"_s);
        }
    }
    QCOMPARE(approved, 1);
}

void ActionsTest::badAnswers_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    // This dataset has only ActionNameID and Description columns, so it lacks the ParamHe column
    // that the expected message names.
    const auto noParamHe =
        BrowseReplies::Texts({u"ActionNameID"_s, u"Description"_s}, {{u"A"_s, u"Akce A"_s}});
    QTest::newRow("action list missing a field")
        << u"GetBrowseActions"_s << BrowseReplies::Reply(TTarvikResultDataSet(noParamHe))
        << u"Nepodařilo se získat akce (ParamHe)"_s;
    // A string where a dataset is expected gives the shorter message, with no field name.
    QTest::newRow("action list of another type")
        << u"GetBrowseActions"_s << BrowseReplies::Reply(TTarvikResultString(u"akce"_s))
        << u"Nepodařilo se získat akce"_s;
    QTest::newRow("action answered with a text")
        << u"RunExternalAction"_s << BrowseReplies::Reply(TTarvikResultString(u"hotovo"_s))
        << u"Nepodporovaný typ výsledku."_s;
    // A dataset flagged IsError has its ErrorMessage shown unchanged.
    TTarvikResultDataSet refused(BrowseReplies::Texts({u"A"_s}, {}));
    refused.IsError = true;
    refused.ErrorMessage = u"Akce je zakázána."_s;
    QTest::newRow("action refused") << u"RunExternalAction"_s << BrowseReplies::Reply(refused)
                                    << u"Akce je zakázána."_s;
}

void ActionsTest::badAnswers()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);

    // The reply is set before openAgenda, so the agenda's own request for actions already gets it
    // when method is GetBrowseActions.
    session().transport().Answer(method, reply);
    m_fixture.openAgenda(u"Organizace"_s);
    if (method == u"GetBrowseActions"_s) {
        // The browse is shown without actions, and the user learns why.
        QCOMPARE(session().takeError(), message);
        QVERIFY(!form().Session().MenuAction);
        QVERIFY(!m_fixture.browse()->btnBrowseMenu()->isEnabled());
        // The records still load, so a bad action list does not keep the browse from showing.
        QVERIFY(m_fixture.list()->MemTable().RecordCount() > 0);
        return;
    }
    const auto actions = form().Session().MenuAction;
    // Uses the statistics action, which needs no ticked records to reach the server and receive
    // the bad answer.
    m_fixture.runAction(u"Statistika organizací podle kategorie"_s);
    QCOMPARE(session().takeError(), message);
    QCOMPARE(session().activePage(), u"TabItemBrowse"_s);
    QCOMPARE(form().Session().MenuAction, actions); // the list is back for the next try
}

void ActionsTest::keyboardAndNames()
{
    m_fixture.openAgenda(u"Organizace"_s);
    // Focus and key events need the form to be the active window.
    QApplication::setActiveWindow(&form());
    TListBoxTALNMenu* entries = m_fixture.browse()->ActionList();
    QTest::mouseClick(m_fixture.browse()->btnBrowseMenu(), Qt::LeftButton);
    // Opening the drawer hands focus to the entry list, possibly later, hence QTRY.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entries));
    QCOMPARE(entries->currentItem()->text(), u"Upravit údaje organizace"_s); // announced by its description
    // From Upravit, the current entry, three Down presses pass Ověřit and Kontaktní osoby and
    // reach the statistics action.
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return); // the statistics, which need no records
    SignedInWindow::settle();
    QCOMPARE(session().activePage(), u"TabItemBrowseLinked"_s);
    QCOMPARE(m_fixture.calls(u"RunExternalAction"_s).size(), 1);
}

QTEST_MAIN(ActionsTest)
#include "tst_actions.moc"
