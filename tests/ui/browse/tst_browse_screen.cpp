/*
 * Tests the controls that the browse screen places around its list, using a demo server started
 * once through StartServer and a fresh window that signs in before each test. Most tests open the
 * Organizace agenda through openOrganizations. They then click buttons, list rows and keys, and
 * check edit mode, the action button's text and icon, search filtering and the page reached.
 * searchRule and linkedBrowse use BrowseReplies to supply exact rows, so the expected visible
 * texts can be written out.
 */
#include "BrowseReplies.h"
#include "SignedInWindow.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "browse/TTransportBrowseScreen.h"
#include "net/DemoServer.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// The browse screen around its list: the multi-select toggle and the count on the action button, Back in
// multi-select, the search rule, Ctrl+F and Enter, the buttons of later parts, and the names screen readers read.
class BrowseScreenTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void multiSelect();
    void searchRule_data();
    void searchRule();
    void keyboard();
    void linkedBrowse();
    void accessibleNames();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TBrowseScreen* screen() { return form().Find<TBrowseScreen>(); }
    [[nodiscard]] TTALNListViewBrowse* list() { return screen()->ListViewBrowse(); }
    // A failing QCOMPARE returns only from this helper, so the calling test continues past it.
    void openOrganizations()
    {
        m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
        QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void BrowseScreenTest::initTestCase()
{
    QString error;
    m_server = SignedInWindow::StartServer(300, error);
    QVERIFY2(m_server, qPrintable(error));
}

void BrowseScreenTest::init()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    // Every test therefore starts signed in on the agendas page.
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void BrowseScreenTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void BrowseScreenTest::multiSelect()
{
    openOrganizations();
    QToolButton* edit = screen()->btnBrowseEdit();
    QToolButton* actions = screen()->btnBrowseMenu();
    QVERIFY(!actions->icon().isNull());

    // The edit button switches the list into multi-select. The action button loses its icon and
    // instead shows how many records are ticked, starting at 0.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(list()->EditMode());
    QVERIFY(edit->isChecked());
    QVERIFY(actions->icon().isNull()); // a plain button counting the ticked records
    QCOMPARE(actions->text(), u"0"_s);
    QVERIFY(!list()->Parts().SearchBox->isVisible());

    QListView* rows = list()->Parts().Rows;
    // Each click lands at the centre of the row's visual rect. In multi-select this ticks rows 0
    // and 2 instead of opening their detail.
    for (int row : {0, 2})
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(row, 0)).center());
    QCOMPARE(actions->text(), u"2"_s);
    QCOMPARE(list()->CheckedRecNos().size(), std::size_t(2));
    QVERIFY(!m_session->shell().openBox(u"MessageNotAvailable"_s)); // ticking opens nothing

    // The first Back only leaves multi-select and resets the count. A second Back is needed to
    // leave the page.
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton); // Back leaves multi-select first
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QVERIFY(!list()->EditMode());
    QVERIFY(!edit->isChecked());
    QVERIFY(!actions->icon().isNull());
    QCOMPARE(actions->text(), u"0"_s);

    QTest::mouseClick(actions, Qt::LeftButton);
    QVERIFY(screen()->ActionDrawer()->isOpen());
    // The drawer is closed so that the next Back navigates between pages.
    screen()->ActionDrawer()->HideMaster();

    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemAgendas"_s);
}

void BrowseScreenTest::searchRule_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("browseRows");
    QTest::addColumn<QStringList>("transportRows");

    const QStringList all{u"Novák"_s, u"Svoboda"_s, u"Dvořák"_s};
    // The rows are Novák, Svoboda and Dvořák; Svoboda's detail line holds "Novákova". The search
    // matches only the main text and ignores case.
    QTest::newRow("empty keeps every row") << QString() << all << all;
    QTest::newRow("any case, main text only") << u"NOV"_s << QStringList{u"Novák"_s} << QStringList{u"Novák"_s};
    QTest::newRow("Czech letters") << u"ŘÁK"_s << QStringList{u"Dvořák"_s} << QStringList{u"Dvořák"_s};
    // The browse lists take the search as typed; the transport list trims it first.
    QTest::newRow("blanks around") << u" nov "_s << QStringList{} << QStringList{u"Novák"_s};
}

void BrowseScreenTest::searchRule()
{
    QFETCH(QString, search);
    QFETCH(QStringList, browseRows);
    QFETCH(QStringList, transportRows);

    // Svoboda's detail line holds "Novákova", which a search of the main text does not find.
    const auto rows = BrowseReplies::Texts({u"Nazev"_s, u"Ulice"_s},
                                           {{u"Novák"_s, u"Dlouhá"_s}, {u"Svoboda"_s, u"Novákova"_s},
                                            {u"Dvořák"_s, u"Krátká"_s}});
    // This lambda collects the main text of each visible row in display order, using VisibleRecNo
    // to map a filtered row back to its record.
    const auto visible = [](const TTALNListViewBrowse* view) {
        QStringList texts;
        for (int row = 0; row < view->VisibleRowCount(); ++row)
            texts << view->MainText(view->VisibleRecNo(row));
        return texts;
    };
    // The replaced reply makes Organizace list exactly these three rows.
    m_session->transport().Answer(u"GetBrowse"_s, BrowseReplies::Browse(rows));
    openOrganizations();
    list()->SetSearchText(search);
    QCOMPARE(visible(list()), browseRows);

    // The earlier answer is dropped first. The new reply is a request-type result with the same
    // rows, which opens the transport browse page.
    m_session->transport().Forget(u"GetBrowse"_s);
    m_session->transport().Answer(u"GetBrowse"_s,
                                  BrowseReplies::Browse(rows, TTarvikResultType::trtRequest, u"Osoby"_s));
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    QCOMPARE(m_session->activePage(), u"TabItemTransportBrowse"_s);
    TTALNListViewBrowse* transport = form().Find<TTransportBrowseScreen>()->ListViewTransportBrowse();
    transport->SetSearchText(search);
    QCOMPARE(visible(transport), transportRows);
}

void BrowseScreenTest::keyboard()
{
    openOrganizations();
    // The window is made active so the Ctrl+F shortcut reaches it.
    QApplication::setActiveWindow(&form());
    QTest::keyClick(&form(), Qt::Key_F, Qt::ControlModifier);
    // QTRY_COMPARE allows for focus being moved after the key event returns.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()->Parts().SearchBox));

    QListView* rows = list()->Parts().Rows;
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::qWait(400); // no tap right after the list was filled
    const int current = rows->currentIndex().row();
    QVERIFY(current >= 0);
    QTest::keyClick(rows, Qt::Key_Return); // opens the row as a tap does
    // Enter stores the record behind the current visible row as the session's current record, just
    // as a tap does, and then opens the detail page.
    QCOMPARE(form().Session().CurrentListViewItemRecNo, list()->VisibleRecNo(current));
    QCOMPARE(m_session->activePage(), u"TabItemItemDetail"_s);
}

void BrowseScreenTest::linkedBrowse()
{
    openOrganizations();
    const auto running = std::make_shared<ResultTable>();
    form().Session().BackupMenuAction = running; // the list of the browse the action was taken from
    // An action answered with a browse: it goes to the linked screen.
    auto* linked = form().Find<TBrowseLinkedScreen>();
    // The linked list view is created first, then SetBrowse fills it and shows the linked screen
    // with a header of "Kontakty (2) • Demo".
    TTALNListViewBrowse* view = linked->CreateListViewBrowseLinked();
    const auto rows = BrowseReplies::Texts({u"Nazev"_s}, {{u"Novák"_s}, {u"Svoboda"_s}});
    TBrowse::SetBrowse(form().Context(), rows, linked, view, QString(), u"Kontakty"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowseLinked"_s);
    QCOMPARE(form().lblProfile()->text(), u"Kontakty (2) • Demo"_s);
    QCOMPARE(view->objectName(), u"ListViewBrowseLinked"_s);
    view->SetSearchText(u" nov"_s); // the browse lists' rule: as typed
    QCOMPARE(view->VisibleRowCount(), 0);
    view->SetSearchText(QString());

    // The wait clears the period after filling during which a tap is ignored.
    QTest::qWait(400);
    QListView* list = view->Parts().Rows;
    // Tapping row 1 opens the linked item's detail page, and Back returns from it to the linked
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(m_session->activePage(), u"TabItemLinkedItemDetail"_s);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemBrowseLinked"_s);

    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    // Leaving the linked screen restores MenuAction to the pointer that was stored in
    // BackupMenuAction.
    QCOMPARE(form().Session().MenuAction, running);
}

void BrowseScreenTest::accessibleNames()
{
    openOrganizations();
    QCOMPARE(screen()->btnBrowseReload()->accessibleName(), u"Znovu načíst přehled"_s);
    QCOMPARE(list()->Parts().SearchBox->accessibleName(), u"Hledat v přehledu"_s);
    form().Context().RefreshTexty(true, 2); // English
    QCOMPARE(screen()->btnBrowseReload()->accessibleName(), u"Reload the browse"_s);
    QCOMPARE(screen()->btnBrowseSort()->accessibleName(), u"Sort the browse"_s);
    QCOMPARE(screen()->btnBrowseEdit()->accessibleName(), u"Select several records"_s);
    QCOMPARE(screen()->btnBrowseMenu()->accessibleName(), u"Actions"_s);
    QCOMPARE(list()->Parts().SearchBox->accessibleName(), u"Search the browse"_s);
    QTest::mouseClick(screen()->btnBrowseEdit(), Qt::LeftButton);
    // In multi-select the action button's accessible name includes the ticked count.
    QCOMPARE(screen()->btnBrowseMenu()->accessibleName(), u"Actions, records selected: 0"_s);
    // Each tool button that is visible on the screen must have an accessible name; a failure
    // reports the button's objectName.
    for (const QWidget* control : screen()->findChildren<QToolButton*>()) {
        if (control->isVisibleTo(screen()))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

QTEST_MAIN(BrowseScreenTest)
#include "tst_browse_screen.moc"
