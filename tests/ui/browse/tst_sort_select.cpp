/*
 * Drives the sort screen and the select screen of the browse in a signed-in window, against a demo
 * server started once for the whole run. The sort screen lists one row per visible column, tagged
 * by its field name. Ticking rows and turning their arrows builds the order text, and Done sends
 * it as the OrderBy of the browse refresh and keeps it in the session, which fills the screen when
 * it opens again. Each test gets a fresh session from init and loses it in cleanup, so no order or
 * page carries over. The select screen is shown for a combo box, filtered by its search box, and
 * picks by tap or by keyboard.
 */
#include "SignedInWindow.h"
#include "browse/TBrowseScreen.h"
#include "browse/TListBoxTALNSort.h"
#include "browse/TSelectScreen.h"
#include "browse/TSortScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "session/TSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// The sort screen that has the server order a browse, and the select screen of the parameter editor's choices.
class SortSelectTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void orderInFieldOrder();
    void serverOrdersByTwoColumns();
    void clearAndNothingChecked();
    void staleOrder();
    void selectScreen();

private:
    TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TSortScreen* sort() { return form().Find<TSortScreen>(); }
    [[nodiscard]] TListBoxTALNSort* rows() { return sort()->lbOrder(); }
    // Opens the Organizace agenda and then its sort screen, and fails unless the sort page is
    // active.
    void openSort()
    {
        m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
        QTest::mouseClick(form().Find<TBrowseScreen>()->btnBrowseSort(), Qt::LeftButton);
        QCOMPARE(m_session->activePage(), u"TabItemSort"_s);
    }
    // Ticks the row tagged ATag and, when ADescending is set, also presses its arrow once to turn
    // it descending; a missing tag fails with the tag as the message.
    void check(const QString& ATag, bool ADescending = false)
    {
        TListBoxItemTALNSort* item = rows()->GetItemByTagString(ATag);
        QVERIFY2(item, qPrintable(ATag));
        QTest::mouseClick(item->CheckBox(), Qt::LeftButton);
        if (ADescending)
            QTest::mouseClick(item->Button(), Qt::LeftButton);
    }

    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};

void SortSelectTest::initTestCase()
{
    // One server serves every test; StartServer reports through error why it could not start.
    QString error;
    m_server = SignedInWindow::StartServer(300, error);
    QVERIFY2(m_server, qPrintable(error));
}

void SortSelectTest::init()
{
    // A new window signs in for each test, so the page, the session order and the recorded calls
    // all start empty.
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
}

void SortSelectTest::cleanup()
{
    m_session->stop();
    m_session.reset();
}

void SortSelectTest::orderInFieldOrder()
{
    openSort();
    // One row per visible column, in field order, captioned by its display name; the hidden key is not offered.
    QCOMPARE(rows()->Items().at(0)->TagString(), u"F.Logo"_s);
    QCOMPARE(rows()->Items().at(1)->TagString(), u"F.Nazev"_s);
    QCOMPARE(rows()->Items().at(1)->CheckBox()->text(), u"Název"_s);
    QVERIFY(!rows()->GetItemByTagString(u"F.ID"_s));

    // Mesto is ticked first and Nazev second, yet the order text lists Nazev first:
    // GetOrderSettings follows the rows' field order, not the order of ticking.
    check(u"F.Mesto"_s, true);
    check(u"F.Nazev"_s);
    QTest::mouseClick(rows()->GetItemByTagString(u"F.ICO"_s)->Button(), Qt::LeftButton); // turned, not ticked
    QCOMPARE(rows()->GetItemByTagString(u"F.ICO"_s)->Button()->StyleLookup(), u"arrowdowntoolbutton"_s);
    // ICO's turned arrow is left out of the text because only ticked rows count.
    QCOMPARE(rows()->GetOrderSettings(), u"F.Nazev ASC,F.Mesto DESC"_s);
    // The arrow's accessible name joins the caption with the direction, and it is rebuilt when the
    // texts change while the screen stays open.
    QCOMPARE(rows()->GetItemByTagString(u"F.Mesto"_s)->Button()->accessibleName(), u"Město: sestupně"_s);
    form().Context().RefreshTexty(true, 1); // Slovak, with the screen open
    QCOMPARE(rows()->GetItemByTagString(u"F.Mesto"_s)->Button()->accessibleName(), u"Město: zostupne"_s);
    QCOMPARE(sort()->btnOrderDone()->accessibleName(), u"Zotriediť"_s);
    form().Context().RefreshTexty(true, 0);

    // The keyboard: Tab reaches the tick and the arrow, Space presses them.
    QApplication::setActiveWindow(&form());
    TListBoxItemTALNSort* city = rows()->GetItemByTagString(u"F.Mesto"_s);
    // setActiveWindow before setFocus lets the focus take hold, so the key event reaches the
    // button.
    city->Button()->setFocus();
    // Space on the focused arrow turns Mesto back from descending to ascending, just as a click
    // does.
    QTest::keyClick(city->Button(), Qt::Key_Space);
    QCOMPARE(rows()->GetOrderSettings(), u"F.Nazev ASC,F.Mesto ASC"_s);
}

void SortSelectTest::serverOrdersByTwoColumns()
{
    openSort();
    check(u"F.Obrat"_s, true);
    check(u"F.Aktivni"_s);
    QTest::mouseClick(sort()->btnOrderDone(), Qt::LeftButton);
    SignedInWindow::settle();
    // The refresh sends only the version and OrderBy, and the same text is kept in strProOrder for
    // the next time the sort screen opens.
    QCOMPARE(m_session->lastParameters(u"RefreshBrowse"_s),
             uR"({"Version":"1.0","OrderBy":"F.Obrat DESC,F.Aktivni ASC"})"_s);
    QCOMPARE(form().Session().strProOrder, u"F.Obrat DESC,F.Aktivni ASC"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);

    // RowOf maps a record number, counted from 1, to its data row. Each turnover must be no larger
    // than the one before it, so the server's descending order reached the table.
    const TBrowseTable& table = form().Find<TBrowseScreen>()->ListViewBrowse()->MemTable();
    const int turnover = table.FindField(u"Obrat");
    QVERIFY(table.RecordCount() > 10);
    for (int recNo = 2; recNo <= table.RecordCount(); ++recNo)
        QVERIFY(table.Data().FloatAt(table.RowOf(recNo - 1), turnover) >= table.Data().FloatAt(table.RowOf(recNo), turnover));

    // The sort screen opens again with the order chosen.
    QTest::mouseClick(form().Find<TBrowseScreen>()->btnBrowseSort(), Qt::LeftButton);
    QVERIFY(rows()->GetItemByTagString(u"F.Obrat"_s)->IsChecked());
    QVERIFY(rows()->GetItemByTagString(u"F.Obrat"_s)->Button()->Descending());
    QCOMPARE(rows()->GetOrderSettings(), u"F.Obrat DESC,F.Aktivni ASC"_s);
    QTest::mouseClick(form().ButtonBack(), Qt::LeftButton);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
}

void SortSelectTest::clearAndNothingChecked()
{
    // The order is set before the agenda opens to show that opening clears it, then set again
    // afterwards so the sort screen has something to show.
    form().Session().strProOrder = u"F.Nazev DESC"_s;
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s); // opening an agenda forgets the order
    QCOMPARE(form().Session().strProOrder, QString());
    form().Session().strProOrder = u"F.Nazev DESC"_s;
    QTest::mouseClick(form().Find<TBrowseScreen>()->btnBrowseSort(), Qt::LeftButton);
    QCOMPARE(rows()->GetOrderSettings(), u"F.Nazev DESC"_s);
    // Clear empties the session's order at once and resets every row to unticked and ascending,
    // before Done is pressed.
    QTest::mouseClick(sort()->btnOrderClear(), Qt::LeftButton);
    QCOMPARE(form().Session().strProOrder, QString());
    for (const TListBoxItemTALNSort* item : rows()->Items())
        QVERIFY(!item->IsChecked() && !item->Button()->Descending());
    QTest::mouseClick(sort()->btnOrderDone(), Qt::LeftButton);
    SignedInWindow::settle();
    // With nothing ticked, Done sends no OrderBy key at all rather than an empty one, and raises
    // no error.
    QCOMPARE(m_session->lastParameters(u"RefreshBrowse"_s), uR"({"Version":"1.0"})"_s);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
    QVERIFY(m_session->takeError().isEmpty());
}

void SortSelectTest::staleOrder()
{
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    // X.Neni matches no row and is dropped, and F.Nazev with no direction is read as ascending.
    // The rows are rebuilt in field order, so Nazev comes before Obrat even though the session
    // listed Obrat first.
    form().Session().strProOrder = u"X.Neni ASC,F.Obrat DESC,F.Nazev"_s;
    QTest::mouseClick(form().Find<TBrowseScreen>()->btnBrowseSort(), Qt::LeftButton);
    QCOMPARE(rows()->GetOrderSettings(), u"F.Nazev ASC,F.Obrat DESC"_s);
    QCOMPARE(sort()->btnOrderDone()->accessibleName(), u"Setřídit"_s);
    QCOMPARE(sort()->btnOrderClear()->accessibleName(), u"Smazat nastavení třídění"_s);
}

void SortSelectTest::selectScreen()
{
    m_session->tap(u"lbAgendas"_s, u"Organizace"_s);
    // A local combo box supplies the choices; the select screen copies its four items and its
    // current index.
    QComboBox combo;
    combo.addItems({u"Praha"_s, u"Brno"_s, u"Ostrava"_s, u"Bratislava"_s});
    combo.setCurrentIndex(2);
    auto* select = form().Find<TSelectScreen>();
    select->ShowFor(&combo);
    QCOMPARE(m_session->activePage(), u"TabItemSelect"_s);
    QListWidget* list = select->lvSelect()->Rows();
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentRow(), 2);
    // The search ignores case: BR hides Praha and keeps Brno and Bratislava.
    select->lvSelect()->SearchBox()->setText(u"BR"_s);
    QVERIFY(list->item(0)->isHidden());
    QVERIFY(!list->item(1)->isHidden() && !list->item(3)->isHidden());
    // Tapping the centre of Bratislava's row writes index 3 back to the combo and returns to the
    // browse page.
    const QRect rect = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(combo.currentIndex(), 3);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);

    // Opened again, the search is empty and the new choice is selected; Enter picks from the keyboard.
    select->ShowFor(&combo);
    // Opening again clears the search, so every row shows, and selects the combo's new index.
    QCOMPARE(select->lvSelect()->SearchBox()->text(), QString());
    QCOMPARE(list->currentRow(), 3);
    QApplication::setActiveWindow(&form());
    list->setFocus();
    // Up moves from row 3 to row 2 and Return picks it, setting the combo back to index 2.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
}

QTEST_MAIN(SortSelectTest)
#include "tst_sort_select.moc"
