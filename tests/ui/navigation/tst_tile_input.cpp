/*
 * Checks which gestures on a TTileListView make its TTileList emit itemClick or editModeRequest,
 * and with which row. init builds a fresh view with four tiles and a 100 ms long press, and waits
 * until the window is exposed so the visual rectangles are real. Each test spies on both signals,
 * drives mouse, touch or key events at the viewport and compares the rows the signals carried.
 * cleanup drops the view after each test.
 */
#include "tiles/TTileInput.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Four tiles in two columns; every gesture is made on the viewport as the platform delivers it.
class TileInputTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gestures_data();
    void gestures();
    void touchTapOpensTheTile();
    void destroyedWithInputPending();

private:
    // The centre of a row's visual rectangle in viewport coordinates, which is where the mouse and
    // touch events are sent.
    [[nodiscard]] QPoint centreOf(int row) const
    {
        return m_view->visualRect(m_tiles->Model()->index(row)).center();
    }

    std::unique_ptr<TTileListView> m_view;
    // Built with the view as its argument and never deleted by the test; it is not used once the
    // view is reset.
    TTileList* m_tiles = nullptr;
};

void TileInputTest::init()
{
    m_view = std::make_unique<TTileListView>(u"lbProfiles"_s);
    m_view->resize(480, 600);
    m_tiles = new TTileList(m_view.get());
    // Short enough that the hold gesture and the waits after each gesture stay fast.
    m_tiles->Input()->SetLongPressInterval(100);
    for (int i = 0; i < 4; ++i) {
        TListBoxItemTALNTile tile;
        tile.TileTitle = QString::number(i);
        m_tiles->Model()->AddTile(tile);
    }
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TileInputTest::cleanup()
{
    m_view.reset();
}

void TileInputTest::gestures_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("editRequests");
    // Each gesture aims at row 1; the lists hold the rows each signal should carry, in order.
    QTest::newRow("tap") << u"tap"_s << QList<int>{1} << QList<int>{};
    QTest::newRow("long press") << u"hold"_s << QList<int>{} << QList<int>{1};
    QTest::newRow("right button") << u"right"_s << QList<int>{} << QList<int>{1};
    // The plain click opens the tile, and the double click that follows asks for edit mode.
    QTest::newRow("double tap") << u"double"_s << QList<int>{1} << QList<int>{1};
    // Moved 40 pixels while held, then released back at the start: no click.
    QTest::newRow("drag away") << u"drag"_s << QList<int>{} << QList<int>{};
    QTest::newRow("released on another tile") << u"slide"_s << QList<int>{} << QList<int>{};
    QTest::newRow("tap between tiles") << u"empty"_s << QList<int>{} << QList<int>{};
    QTest::newRow("Enter on the current tile") << u"enter"_s << QList<int>{1} << QList<int>{};
    QTest::newRow("menu key") << u"menu"_s << QList<int>{} << QList<int>{1};
}

void TileInputTest::gestures()
{
    QFETCH(QString, gesture);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, editRequests);
    QSignalSpy clickSpy(m_tiles, &TTileList::itemClick);
    QSignalSpy editSpy(m_tiles, &TTileList::editModeRequest);
    QWidget* surface = m_view->viewport();
    const QPoint at = centreOf(1);

    if (gesture == u"tap") {
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    } else if (gesture == u"hold") {
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        // Holds until the long press fires and only then releases; the release must not add a
        // click.
        QTRY_COMPARE(editSpy.size(), 1);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    } else if (gesture == u"right") {
        QTest::mouseClick(surface, Qt::RightButton, {}, at);
    } else if (gesture == u"double") {
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
    } else if (gesture == u"drag") {
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseMove(surface, at + QPoint(0, 40));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    } else if (gesture == u"slide") {
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, centreOf(0));
    } else if (gesture == u"empty") {
        // Clicks with both buttons 5 pixels above the viewport's bottom edge, where the test
        // expects no tile.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() / 2, surface->height() - 5));
        QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(surface->width() / 2, surface->height() - 5));
    } else if (gesture == u"enter") {
        m_view->setCurrentIndex(m_tiles->Model()->index(1));
        QTest::keyClick(m_view.get(), Qt::Key_Return);
    } else if (gesture == u"menu") {
        m_view->setCurrentIndex(m_tiles->Model()->index(1));
        QTest::keyClick(m_view.get(), Qt::Key_Menu);
    }
    // A long press must not be followed by anything once the timer has had its time.
    QTest::qWait(m_tiles->Input()->LongPressInterval() * 2);

    QList<int> clickRows, editRows;
    // The first signal argument is the row.
    for (const QList<QVariant>& args : clickSpy)
        clickRows << args.at(0).toInt();
    for (const QList<QVariant>& args : editSpy)
        editRows << args.at(0).toInt();
    QCOMPARE(clickRows, clicks);
    QCOMPARE(editRows, editRequests);
}

void TileInputTest::touchTapOpensTheTile()
{
    // The test owns the device it registers.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();
    QSignalSpy clickSpy(m_tiles, &TTileList::itemClick);
    QSignalSpy editSpy(m_tiles, &TTileList::editModeRequest);
    const QPoint at = centreOf(2);
    // A touch press and release at row 2 counts as a tap.
    QTest::touchEvent(m_view->viewport(), screen).press(0, at);
    QTest::touchEvent(m_view->viewport(), screen).release(0, at);
    QTRY_COMPARE(clickSpy.size(), 1);
    QCOMPARE(clickSpy.at(0).at(0).toInt(), 2);

    // A touch held on row 3 asks for edit mode once the long press fires, and its release adds no
    // click.
    QTest::touchEvent(m_view->viewport(), screen).press(0, centreOf(3));
    QTRY_COMPARE(editSpy.size(), 1);
    QTest::touchEvent(m_view->viewport(), screen).release(0, centreOf(3));
    QCOMPARE(editSpy.at(0).at(0).toInt(), 3);
    QCOMPARE(clickSpy.size(), 1);
}

// The list goes while a press is held on a tile (its long press armed), the list has the focus and a release
// waits in the event queue. The view and its viewport still receive events while they are destroyed, which
// the input must not answer by calling into a view that is no longer there; nothing comes of the press.
void TileInputTest::destroyedWithInputPending()
{
    QSignalSpy clickSpy(m_tiles, &TTileList::itemClick);
    QSignalSpy editSpy(m_tiles, &TTileList::editModeRequest);
    const int longPress = m_tiles->Input()->LongPressInterval();
    QWidget* surface = m_view->viewport();
    const QPoint at = centreOf(0);
    m_view->setFocus(Qt::OtherFocusReason);
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    // Posted rather than sent, so the release is still waiting in the queue when the view is
    // destroyed.
    QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at),
                                                         surface->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));

    m_view.reset();
    // Waits twice the interval, so an armed long-press timer would have fired by now.
    QTest::qWait(longPress * 2);
    QVERIFY(clickSpy.isEmpty());
    QVERIFY(editSpy.isEmpty());
}

QTEST_MAIN(TileInputTest)
#include "tst_tile_input.moc"
