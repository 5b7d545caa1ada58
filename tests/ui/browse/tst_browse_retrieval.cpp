/*
 * Tests that a signed-in window fetches browses from a demo server, which is started once for the
 * whole run; each test gets a fresh window from init() and stops it in cleanup(). A fetch starts
 * either by tapping an entry in the agenda or datascope lists, or by calling TBrowse::GetBrowse or
 * RefreshBrowse directly and then settling. Each test then checks several results: the method
 * names and JSON parameters the transport recorded, the active page, the list view's MemTable and
 * the profile header. Some tests use transport().Answer to replace a reply, which forces an error,
 * a dialog, an unsupported type or an editor answer.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"
#include "session/TSession.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// Fetching a browse: from an agenda, a special browse and a datascope node to the browse screen and its header,
// the parameter object, every kind of answer, a lost session and the reload button.
class BrowseRetrievalTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void agendaToBrowseAndBack();
    void everyAgendaOpens_data();
    void everyAgendaOpens();
    void everyDatascopeBrowseOpens_data();
    void everyDatascopeBrowseOpens();
    void parameterObject_data();
    void parameterObject();
    void specialBrowseFromAgenda();
    void datascopeNodeToBrowse();
    void neitherIdOnlyClears();
    void failingAnswers_data();
    void failingAnswers();
    void editorHandedOver();
    void lostSession();
    void reloadButton();
    void nestedRefresh();
    void noRecords();

private:
    // screen() and list() look the widgets up again on every call, so a reload that replaces the
    // list view is seen instead of a stale pointer being kept.
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TBrowseScreen* screen() { return form().Find<TBrowseScreen>(); }
    [[nodiscard]] TTALNListViewBrowse* list() { return screen()->ListViewBrowse(); }
    // The header reads "browse (count) • node • profile", and the node part appears only for
    // browses opened from a datascope node.
    [[nodiscard]] QString header() { return form().lblProfile()->text(); }
    void signIn() { m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s); }
    void back()
    {
        QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
        SignedInWindow::settle();
    }
    // No finished or failed fetch may leave the loading panel visible, so most tests end by
    // checking this.
    [[nodiscard]] bool overlayShown() { return form().Loading().Panel()->isVisible(); }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void BrowseRetrievalTest::initTestCase()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp.rows = 600;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    // If the server fails to start, QVERIFY2 fails initTestCase and shows the error text; QtTest
    // then runs none of the test functions.
    QVERIFY2(m_server->Start(&error), qPrintable(error));
}

void BrowseRetrievalTest::init()
{
    // A new window per test keeps session fields such as BrowseLimit, strProOrder, SetEditor and
    // replaced answers from leaking into the next test.
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
}

void BrowseRetrievalTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void BrowseRetrievalTest::agendaToBrowseAndBack()
{
    signIn();
    // BrowseLimit is sent as the MaxPocet string, so the limit of 500 appears as "MaxPocet":"500"
    // in the parameters below.
    form().Session().BrowseLimit = 500;
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    // Where is empty because no preselect text was given.
    QCOMPARE(m_session->lastParameters(u"GetBrowse"_s),
             uR"({"Version":"1.1","BrowseName":"1","MaxPocet":"500","Where":""})"_s);
    QVERIFY(list());
    const int records = list()->MemTable().RecordCount();
    QVERIFY(records > 0);
    QCOMPARE(list()->LabelBrowseText(), u"Organizace"_s);
    // The count in the header is the MemTable record count; with 42 records it would read
    // "Organizace (42) • Demo". LoginBrowse holds the same text without the profile suffix.
    QCOMPARE(header(), u"Organizace (%1) • Demo"_s.arg(records));
    QCOMPARE(form().Session().LoginBrowse, u"Organizace (%1)"_s.arg(records));
    QVERIFY(form().Session().BrowseResult);
    QVERIFY(screen()->BrowseZoomControl()->isEnabled());
    QVERIFY(!overlayShown());

    // Going back to the agendas drops the browse part from the header and leaves only the profile.
    back();
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QCOMPARE(header(), u"Demo"_s);
}

void BrowseRetrievalTest::everyAgendaOpens_data()
{
    QTest::addColumn<QString>("agenda");
    QTest::addColumn<QString>("page");

    // Every plain agenda must end on the browse page. The two rows after the loop cover the
    // answers that open other pages instead.
    for (const QString& agenda :
         {u"Doklady ke schválení"_s, u"Moje nepřítomnosti"_s, u"Schvalování nepřítomností"_s, u"Organizace"_s,
          u"Firemní aktivity"_s, u"Kontaktní osoby"_s, u"Faktury vydané"_s, u"Faktury přijaté"_s,
          u"Nabídkové sestavy"_s, u"Skladové karty"_s, u"Faktury po splatnosti"_s})
        QTest::newRow(qPrintable(agenda)) << agenda << u"TabItemBrowse"_s;
    // This agenda answers with a search form, which opens the editor page instead of a list.
    QTest::newRow("a search form first") << u"Hledání faktur"_s << u"TabItemEditor"_s;
    // This agenda answers with a question, which opens the transport browse page.
    QTest::newRow("a question first") << u"Aktivity organizace"_s << u"TabItemTransportBrowse"_s;
}

void BrowseRetrievalTest::everyAgendaOpens()
{
    QFETCH(QString, agenda);
    QFETCH(QString, page);

    signIn();
    form().Session().BrowseLimit = 20000;
    m_session->tap(u"lbAgendas"_s, agenda);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), page);
    // The header and the record count apply only when a list was shown, so the other pages skip
    // this check.
    if (page == u"TabItemBrowse"_s) {
        QVERIFY(list()->MemTable().RecordCount() > 0);
        QCOMPARE(header(), u"%1 (%2) • Demo"_s.arg(agenda).arg(list()->MemTable().RecordCount()));
    }
    QVERIFY(!overlayShown());
}

void BrowseRetrievalTest::everyDatascopeBrowseOpens_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("path");

    QTest::newRow("Prodej") << u"DEMO_FIRMA"_s
                            << QStringList{u"Obchod"_s, u"Prodej"_s, u"Faktury po splatnosti"_s};
    QTest::newRow("Odběratelé") << u"DEMO_FIRMA"_s
                                << QStringList{u"Obchod"_s, u"Prodej"_s, u"Odběratelé"_s, u"Velcí odběratelé"_s};
    QTest::newRow("Nabídky") << u"DEMO_FIRMA"_s << QStringList{u"Obchod"_s, u"Nabídky"_s, u"Nabídky ve hře"_s};
    QTest::newRow("Obchod") << u"DEMO_FIRMA"_s << QStringList{u"Obchod"_s, u"Neuhrazené faktury přijaté"_s};
    QTest::newRow("Kontakty z Prahy")
        << u"DEMO_FIRMA"_s << QStringList{u"Provoz"_s, u"Kontakty a aktivity"_s, u"Kontakty z Prahy"_s};
    QTest::newRow("Aktivity tohoto měsíce")
        << u"DEMO_FIRMA"_s << QStringList{u"Provoz"_s, u"Kontakty a aktivity"_s, u"Aktivity tohoto měsíce"_s};
    QTest::newRow("Management") << u"DEMO_SK"_s << QStringList{u"Přehledy"_s, u"Velcí odběratelé"_s};
}

void BrowseRetrievalTest::everyDatascopeBrowseOpens()
{
    QFETCH(QString, database);
    QFETCH(QStringList, path);

    m_session->signIn(u"novak"_s, database, 1); // landing on the datascopes
    // Each tap descends one level of the datascope tree, and the last entry opens the browse.
    for (const QString& step : path)
        m_session->tap(u"lbDatascope"_s, step);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QCOMPARE(list()->LabelBrowseText(), path.last());
    // The browse, then the node it was opened from, then the profile.
    QCOMPARE(header(), u"%1 (%2) • %1 • Demo"_s.arg(path.last()).arg(list()->MemTable().RecordCount()));
}

void BrowseRetrievalTest::parameterObject_data()
{
    QTest::addColumn<QString>("browseId");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("preselect");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("parameters");

    // The browse id is sent only to GetBrowse as BrowseName, and the filter id only to
    // GetBrowseSpecial as IDFilter. An order adds OrderBy before MaxPocet, and preselect text
    // becomes Where.
    QTest::newRow("browse") << u"115"_s << QString() << QString() << QString() << u"GetBrowse"_s
                            << uR"({"Version":"1.1","BrowseName":"115","MaxPocet":"300","Where":""})"_s;
    QTest::newRow("special browse") << QString() << u"501"_s << QString() << QString() << u"GetBrowseSpecial"_s
                                    << uR"({"Version":"1.1","IDFilter":"501","MaxPocet":"300","Where":""})"_s;
    QTest::newRow("order and preselect")
        << u"29"_s << QString() << u"F.Nazev ASC,FV.DatumVystaveni DESC"_s << u"novak"_s << u"GetBrowse"_s
        << uR"({"Version":"1.1","BrowseName":"29","OrderBy":"F.Nazev ASC,FV.DatumVystaveni DESC","MaxPocet":"300","Where":"novak"})"_s;
}

void BrowseRetrievalTest::parameterObject()
{
    QFETCH(QString, browseId);
    QFETCH(QString, filter);
    QFETCH(QString, order);
    QFETCH(QString, preselect);
    QFETCH(QString, method);
    QFETCH(QString, parameters);

    signIn();
    form().Session().BrowseLimit = 300;
    // The call is made directly rather than by a tap. settle() drains the queued work so that the
    // transport has both calls recorded before the checks.
    TBrowse::GetBrowse(form().Context(), browseId, u"Přehled"_s, filter, order, preselect);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    // The browse's actions are asked for right after it.
    QCOMPARE(m_session->transport().Methods().last(), u"GetBrowseActions"_s);
    // The browse request is second to last because GetBrowseActions always follows it.
    QCOMPARE(m_session->transport().Methods().at(m_session->transport().Methods().size() - 2), method);
    QCOMPARE(m_session->lastParameters(method), parameters);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QCOMPARE(list()->PreselectText(), preselect);
    QCOMPARE(form().Session().BrowseID, browseId);
    QCOMPARE(form().Session().BrowseFilterID, filter);
    // The kind of the pending transport follows the id that was used: a filter id gives
    // BrowseSpecial, otherwise Browse.
    QCOMPARE(form().Session().PendingTransport.Kind, filter.isEmpty() ? u"Browse"_s : u"BrowseSpecial"_s);
}

void BrowseRetrievalTest::specialBrowseFromAgenda()
{
    signIn();
    m_session->tap(u"lbAgendas"_s, u"Faktury po splatnosti"_s);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->transport().Methods().last(), u"GetBrowseActions"_s);
    QCOMPARE(m_session->transport().Methods().at(m_session->transport().Methods().size() - 2),
             u"GetBrowseSpecial"_s);
    const QString sent = m_session->lastParameters(u"GetBrowseSpecial"_s);
    // Only the prefix is compared because this test leaves BrowseLimit at its session default, so
    // the MaxPocet value is not fixed here.
    QVERIFY2(sent.startsWith(uR"({"Version":"1.1","IDFilter":"501","MaxPocet":)"_s), qPrintable(sent));
    QVERIFY(!sent.contains(u"BrowseName"_s));
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QCOMPARE(header(), u"Faktury po splatnosti (%1) • Demo"_s.arg(list()->MemTable().RecordCount()));
}

void BrowseRetrievalTest::datascopeNodeToBrowse()
{
    signIn();
    m_session->tap(u"lbAgendas"_s, u"Reporting"_s);
    m_session->tap(u"lbDatascope"_s, u"Obchod"_s);
    // The order is set after the node level is open and before the browse is tapped. The check
    // below proves that fetching from the node clears it.
    form().Session().strProOrder = u"F.Nazev ASC"_s; // an order chosen for another browse does not carry over
    m_session->tap(u"lbDatascope"_s, u"Neuhrazené faktury přijaté"_s);
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    const QString sent = m_session->lastParameters(u"GetBrowseSpecial"_s);
    QVERIFY2(sent.startsWith(uR"({"Version":"1.1","IDFilter":"601",)"_s), qPrintable(sent));
    QVERIFY(form().Session().strProOrder.isEmpty());
    QCOMPARE(header(), u"Neuhrazené faktury přijaté (%1) • Neuhrazené faktury přijaté • Demo"_s.arg(
                           list()->MemTable().RecordCount()));
    // These titles are recorded so the test can confirm that Back returns to the same tree level,
    // not just to the datascope page.
    const QStringList level = m_session->titles(u"lbDatascope"_s);

    back(); // the tree level it was opened from
    QCOMPARE(m_session->activePage(), u"TabItemDatascope"_s);
    QCOMPARE(m_session->titles(u"lbDatascope"_s), level);
    QCOMPARE(header(), u"Demo"_s);
}

void BrowseRetrievalTest::neitherIdOnlyClears()
{
    signIn();
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    QVERIFY(list()->MemTable().RecordCount() > 0);
    // The call count is taken first. A GetBrowse with neither a browse id nor a filter id must
    // send nothing and only empty the current list.
    const int calls = int(m_session->transport().Calls().size());
    TBrowse::GetBrowse(form().Context(), QString(), u"Nic"_s, QString());
    SignedInWindow::settle();
    QCOMPARE(int(m_session->transport().Calls().size()), calls);
    QCOMPARE(list()->MemTable().RecordCount(), 0);
    QVERIFY(!overlayShown());
}

void BrowseRetrievalTest::failingAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    // There are four failing shapes: a plain error result, a dialog with a message, a result of an
    // unsupported type, and a browse result that carries an error. Each one must end up as the
    // error text shown to the user.
    TTarvikResult error;
    error.SetErrorMessage(u"Přehled není dostupný."_s);
    QTest::newRow("error result") << BrowseReplies::Reply(error) << u"Přehled není dostupný."_s;

    TTarvikResultDialog dialog;
    dialog.Result->Msg = u"Nemáte oprávnění k tomuto přehledu."_s;
    QTest::newRow("dialog") << BrowseReplies::Reply(dialog) << u"Nemáte oprávnění k tomuto přehledu."_s;

    QTest::newRow("another type") << BrowseReplies::Reply(TTarvikResultString(u"text"_s))
                                  << u"Nepodporovaný typ výsledku.: ResultDataType=6"_s;

    TTarvikResultBrowse failed;
    failed.SetErrorMessage(u"Chybný filtr."_s);
    QTest::newRow("browse with an error") << BrowseReplies::Reply(failed) << u"Chybný filtr."_s;
}

void BrowseRetrievalTest::failingAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);

    signIn();
    // The Organizace tap then receives the prepared reply instead of the server's real one.
    m_session->transport().Answer(u"GetBrowse"_s, reply);
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    QCOMPARE(m_session->takeError(), message);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s); // the screen it came from stays
    QVERIFY(!overlayShown());
    // This window is fresh, so the check shows that a failed fetch stores no browse result.
    QVERIFY(!form().Session().BrowseResult);
}

void BrowseRetrievalTest::editorHandedOver()
{
    signIn();
    // With no handler, a search-form answer has nowhere to go, which is why the not-available box
    // is expected.
    form().Session().BrowseHandOvers.SetEditor = nullptr; // a program without the parameter editor
    m_session->tap(u"lbAgendas"_s, u"Hledání faktur"_s); // answers a search form
    QVERIFY(m_session->shell().openBox(u"MessageNotAvailable"_s)); // until the parameter editor takes it
    m_session->shell().closeBoxes();
    QVERIFY(!overlayShown());

    std::shared_ptr<TTarvikResultEditor> handed;
    // The lambda captures `handed` by reference, which is valid because the handler is called
    // synchronously within this test.
    form().Session().BrowseHandOvers.SetEditor = [&handed](std::shared_ptr<TTarvikResultEditor> editor) {
        handed = std::move(editor);
    };
    m_session->tap(u"lbAgendas"_s, u"Hledání faktur"_s);
    QVERIFY(handed);
    QVERIFY(!handed->Result->Items.empty());
    QVERIFY(!m_session->shell().openBox(u"MessageNotAvailable"_s));
    // Once the editor has been handed over, the page stays on the agendas; it does not switch to a
    // browse or an editor page.
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
    QVERIFY(!overlayShown());
}

void BrowseRetrievalTest::lostSession()
{
    signIn();
    form().Session().SessionHash = u"00000000000000000000000000000000"_s; // a session the server no longer knows
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    // A session the server rejects sends the user back to the profiles page with no error text.
    QCOMPARE(m_session->activePage(), u"TabItemProfiles"_s);
    QCOMPARE(m_session->takeError(), QString()); // nothing shown but the profiles
    QVERIFY(!overlayShown());
    QCOMPARE(form().Session().SessionHash, u"00000000000000000000000000000000"_s); // the session stays as it was
}

void BrowseRetrievalTest::reloadButton()
{
    signIn();
    form().Session().BrowseLimit = 20000;
    m_session->tap(u"lbAgendas"_s, u"Faktury vydané"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    TTALNListViewBrowse* before = list();
    // RefreshBrowse sends this order as OrderBy, as the parameters checked below show.
    form().Session().strProOrder = u"FV.Celkem DESC"_s; // as the sort screen leaves it
    const auto actions = std::make_shared<ResultTable>();
    // A known pointer is stored so the test can tell that reloading keeps the browse's action
    // table rather than replacing it.
    form().Session().MenuAction = actions;
    QTest::mouseClick(screen()->btnBrowseReload(), Qt::LeftButton);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->transport().Methods().last(), u"RefreshBrowse"_s);
    // A refresh is sent as version 1.0 with only the order. A fetch, by contrast, is sent as
    // version 1.1 with an id and a limit.
    QCOMPARE(m_session->lastParameters(u"RefreshBrowse"_s), uR"({"Version":"1.0","OrderBy":"FV.Celkem DESC"})"_s);
    QVERIFY(list() != before); // a new list view for the browse
    QCOMPARE(form().Session().MenuAction, actions); // the same browse keeps its actions
    // Titled by the server's name of the browse.
    QCOMPARE(list()->LabelBrowseText(), form().Session().BrowseResult->Result->BrowseName);
    QCOMPARE(header(), u"%1 (%2) • Demo"_s.arg(list()->LabelBrowseText()).arg(list()->MemTable().RecordCount()));
}

void BrowseRetrievalTest::nestedRefresh()
{
    signIn();
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    TTALNListViewBrowse* before = list();
    // Nested, as an action's ending step runs it: done when the call returns, no job of its own.
    TBrowse::RefreshBrowse(form().Context(), u"Organizace"_s, QString(), true);
    // No settle() is needed here: the list has already been replaced when the call returns.
    QVERIFY(list() != before);
    QCOMPARE(header(), u"Organizace (%1) • Demo"_s.arg(list()->MemTable().RecordCount()));
    // Only Version is sent because this session has no order set.
    QCOMPARE(m_session->lastParameters(u"RefreshBrowse"_s), uR"({"Version":"1.0"})"_s);

    TTarvikResult error;
    error.SetErrorMessage(u"Přehled už není otevřen."_s);
    m_session->transport().Answer(u"RefreshBrowse"_s, BrowseReplies::Reply(error));
    QString thrown;
    // In the nested form a failure is thrown to the caller as an exception instead of being shown,
    // so takeError stays empty.
    try {
        TBrowse::RefreshBrowse(form().Context(), u"Organizace"_s, QString(), true);
    } catch (const std::exception& e) {
        thrown = QString::fromUtf8(e.what());
    }
    QCOMPARE(thrown, u"Přehled už není otevřen."_s); // the caller's to show
    QCOMPARE(m_session->takeError(), QString());
}

void BrowseRetrievalTest::noRecords()
{
    signIn();
    // Preselect text that matches no record still opens the browse page, and the header shows a
    // count of zero.
    TBrowse::GetBrowse(form().Context(), u"29"_s, u"Faktury vydané"_s, QString(), QString(), u"žádná taková firma"_s);
    SignedInWindow::settle();
    QCOMPARE(m_session->takeError(), QString());
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QCOMPARE(list()->MemTable().RecordCount(), 0);
    QCOMPARE(header(), u"Faktury vydané (0) • Demo"_s);
}

QTEST_MAIN(BrowseRetrievalTest)
#include "tst_browse_retrieval.moc"
