/*
 * Tests the help bubble TTALNHelp on its own, together with the free functions HelpBubblePath and
 * ForEachControl. Bubbles are created either without a parent or inside a bare QWidget. The
 * outline is checked point by point for each arrow corner, and the height is checked against the
 * description and the width. Further checks cover the colour and palette setters, which child
 * emits OnHelpClick, the play and stop icons, and the order in which ForEachControl visits a
 * widget tree.
 */
#include "help/ForEachControl.h"
#include "help/TTALNHelp.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The help bubble control: its outline, the height rule, the palette and its tap.
class TestTTALNHelp : public QObject
{
    Q_OBJECT

private slots:
    void outlineFollowsArrowCorner_data();
    void outlineFollowsArrowCorner();
    void heightFollowsDescription_data();
    void heightFollowsDescription();
    void growingKeepsTheEdgeAwayFromTheArrow_data();
    void growingKeepsTheEdgeAwayFromTheArrow();
    void colourAndPaletteStayInStep();
    void onlyTheDescriptionTakesTaps();
    void lastBubbleShowsStopIcon();
    void forEachControlVisitsChildrenBeforeParents();
};

namespace {

// An arbitrary outline size for HelpBubblePath; the probe points in the data rows are given
// relative to it.
constexpr int kW = 240;
constexpr int kH = 150;

// Builds ACount numbered lines joined by '\n' with no trailing newline, e.g. Lines(2) gives "řádek
// 0\nřádek 1"; Lines(0) is empty.
QString Lines(int ACount)
{
    QStringList lines;
    for (int i = 0; i < ACount; ++i)
        lines << u"řádek %1"_s.arg(i);
    return lines.join(u'\n');
}

} // namespace

void TestTTALNHelp::outlineFollowsArrowCorner_data()
{
    QTest::addColumn<TTALNHelpPosition>("position");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("insideTip");     // in the arrow, outside the rounded body
    QTest::addColumn<QPointF>("besideTip");     // next to the arrow on the same edge: empty
    QTest::addColumn<QPointF>("oppositeCorner"); // the far corner on the arrow's edge: empty

    // The path starts on the edge away from the arrow at height 30 from the arrow's side, e.g.
    // (240, 30) for TopLeft. The point (3, 8) lies in the arrow tip, (100, 10) lies beside it, and
    // (239, 1) is the opposite corner.
    QTest::newRow("TopLeft") << TTALNHelpPosition::TopLeft << QPointF(kW, 30) << QPointF(3, 8) << QPointF(100, 10)
                             << QPointF(kW - 1, 1);
    QTest::newRow("TopRight") << TTALNHelpPosition::TopRight << QPointF(0, 30) << QPointF(kW - 3, 8)
                              << QPointF(kW - 100, 10) << QPointF(1, 1);
    QTest::newRow("BottomLeft") << TTALNHelpPosition::BottomLeft << QPointF(kW, kH - 30) << QPointF(3, kH - 8)
                                << QPointF(100, kH - 10) << QPointF(kW - 1, kH - 1);
    QTest::newRow("BottomRight") << TTALNHelpPosition::BottomRight << QPointF(0, kH - 30)
                                 << QPointF(kW - 3, kH - 8) << QPointF(kW - 100, kH - 10) << QPointF(1, kH - 1);
}

void TestTTALNHelp::outlineFollowsArrowCorner()
{
    QFETCH(TTALNHelpPosition, position);
    QFETCH(QPointF, start);
    QFETCH(QPointF, insideTip);
    QFETCH(QPointF, besideTip);
    QFETCH(QPointF, oppositeCorner);

    const QPainterPath path = HelpBubblePath(QSize(kW, kH), position);
    QCOMPARE(QPointF(path.elementAt(0)), start);
    // The control-point rectangle, curve handles included, spans exactly the given size, so no
    // curve sticks out of the widget.
    QCOMPARE(path.controlPointRect(), QRectF(0, 0, kW, kH));
    QVERIFY(path.contains(insideTip));
    QVERIFY(!path.contains(besideTip));
    QVERIFY(!path.contains(oppositeCorner));
    // The centre lies inside the outline for every arrow corner.
    QVERIFY(path.contains(QPointF(kW / 2.0, kH / 2.0)));

    // The bubble paints the same outline at its own size.
    TTALNHelp bubble;
    bubble.SetArrowPosition(position);
    // Setting a description sizes the bubble, so BackgroundPath is compared at a real size and not
    // at the default one.
    bubble.SetDescription(Lines(2));
    QCOMPARE(bubble.BackgroundPath(), HelpBubblePath(bubble.size(), position));
}

void TestTTALNHelp::heightFollowsDescription_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("maxHeight");

    // An empty description gives exactly 105. Forty lines hit the cap of 400, while forty wrapped
    // words stay below it.
    QTest::newRow("empty") << QString() << 105 << 105;
    QTest::newRow("one line") << u"Popis"_s << 106 << 140;
    QTest::newRow("four lines") << Lines(4) << 140 << 250;
    QTest::newRow("wrapped words") << u"Slovo "_s.repeated(40) << 140 << 399;
    QTest::newRow("more than fits") << Lines(40) << 400 << 400;
}

void TestTTALNHelp::heightFollowsDescription()
{
    QFETCH(QString, description);
    QFETCH(int, minHeight);
    QFETCH(int, maxHeight);

    TTALNHelp bubble;
    bubble.SetDescription(description);
    QVERIFY2(bubble.height() >= minHeight && bubble.height() <= maxHeight, qPrintable(QString::number(bubble.height())));
    // Setting the description changes only the height; the width stays kDefaultWidth.
    QCOMPARE(bubble.width(), TTALNHelp::kDefaultWidth);

    // A narrower bubble wraps more, so it is never lower.
    const int wide = bubble.height();
    // The requested height is overridden: the bubble recomputes its height for the new 170-pixel
    // width, and narrower lines wrap more.
    bubble.resize(170, bubble.height());
    QVERIFY(bubble.height() >= wide);
}

void TestTTALNHelp::growingKeepsTheEdgeAwayFromTheArrow_data()
{
    QTest::addColumn<TTALNHelpPosition>("position");
    QTest::addColumn<bool>("bottomStays");
    QTest::addColumn<int>("marginTop");
    QTest::addColumn<int>("marginBottom");

    // Arrows on top grow downward with the top edge fixed; arrows at the bottom keep the bottom
    // edge. The margin on the arrow's side is 30, and 10 on the other side.
    QTest::newRow("TopLeft") << TTALNHelpPosition::TopLeft << false << 30 << 10;
    QTest::newRow("TopRight") << TTALNHelpPosition::TopRight << false << 30 << 10;
    QTest::newRow("BottomLeft") << TTALNHelpPosition::BottomLeft << true << 10 << 30;
    QTest::newRow("BottomRight") << TTALNHelpPosition::BottomRight << true << 10 << 30;
}

void TestTTALNHelp::growingKeepsTheEdgeAwayFromTheArrow()
{
    QFETCH(TTALNHelpPosition, position);
    QFETCH(bool, bottomStays);
    QFETCH(int, marginTop);
    QFETCH(int, marginBottom);

    QWidget layer;
    layer.resize(480, 720);
    auto* bubble = new TTALNHelp(&layer);
    bubble->SetArrowPosition(position);
    bubble->SetDescription(Lines(1));
    bubble->move(50, 300);
    layer.show(); // the bubble is on screen: resizing it sends its events at once
    QVERIFY(QTest::qWaitForWindowExposed(&layer));

    // Growing from one to four lines must move only the edge away from the arrow.
    const QRect before = bubble->geometry();
    bubble->SetDescription(Lines(4));
    const QRect after = bubble->geometry();
    QVERIFY(after.height() > before.height());
    if (bottomStays)
        QCOMPARE(after.bottom(), before.bottom());
    else
        QCOMPARE(after.top(), before.top());

    // The inner layout named "Margins" keeps 30 on the left, 15 on the right, and 30 on the
    // arrow's edge.
    const QMargins margins = bubble->findChild<QVBoxLayout*>(u"Margins"_s)->contentsMargins();
    QCOMPARE(margins, QMargins(30, marginTop, 15, marginBottom));
}

void TestTTALNHelp::colourAndPaletteStayInStep()
{
    TTALNHelp bubble;
    // A new bubble's colour maps to the ctDarkGreen palette entry.
    QCOMPARE(bubble.Color(), QRgb(0xFF188641));
    QCOMPARE(bubble.ColorTarvik(), TColorTarvik::ctDarkGreen);

    bubble.SetColor(0xFF0083B3);
    QCOMPARE(bubble.ColorTarvik(), TColorTarvik::ctDarkBlue);
    // A colour that matches no palette entry reports ctNone.
    bubble.SetColor(0xFF123456);
    QCOMPARE(bubble.ColorTarvik(), TColorTarvik::ctNone);
    // Setting ctNone leaves the current colour unchanged, while a real palette entry replaces it.
    bubble.SetColorTarvik(TColorTarvik::ctNone);
    QCOMPARE(bubble.Color(), QRgb(0xFF123456));
    bubble.SetColorTarvik(TColorTarvik::ctRed);
    QCOMPARE(bubble.Color(), QRgb(0xFFE84F0F));

    // The fill is the bubble's colour.
    bubble.SetDescription({});
    // The graphics effect is removed so the shadow cannot tint the grabbed image; the centre pixel
    // then shows the fill colour alone.
    bubble.setGraphicsEffect(nullptr);
    const QImage image = bubble.grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).rgba(), QRgb(0xFFE84F0F));
}

void TestTTALNHelp::onlyTheDescriptionTakesTaps()
{
    TTALNHelp bubble;
    QSignalSpy taps(&bubble, &TTALNHelp::OnHelpClick);
    bubble.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bubble));

    QTest::mouseClick(bubble.findChild<QLabel*>(u"Title"_s), Qt::LeftButton);
    // Neither the title nor a point 15 pixels down the bubble body counts as a tap.
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, QPoint(bubble.width() / 2, 15));
    QCOMPARE(taps.count(), 0);

    QTest::mouseClick(bubble.findChild<QLabel*>(u"Description"_s), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(taps.count(), 1);
    // The signal's first argument is the bubble that was tapped.
    QCOMPARE(taps.first().first().value<TTALNHelp*>(), &bubble);
}

void TestTTALNHelp::lastBubbleShowsStopIcon()
{
    TTALNHelp bubble;
    // A new bubble carries an enabled shadow effect.
    QVERIFY(bubble.Shadow() && bubble.Shadow()->isEnabled());
    auto* play = bubble.findChild<QWidget*>(u"ImgPlay"_s);
    auto* stop = bubble.findChild<QWidget*>(u"ImgStop"_s);
    // isVisibleTo is used because the bubble is never shown; it reports the visibility each icon
    // would have. Play shows until SetLast(true) swaps it for stop.
    QVERIFY(play->isVisibleTo(&bubble) && !stop->isVisibleTo(&bubble));
    bubble.SetLast(true);
    QVERIFY(!play->isVisibleTo(&bubble) && stop->isVisibleTo(&bubble));
}

void TestTTALNHelp::forEachControlVisitsChildrenBeforeParents()
{
    QWidget root;
    root.setObjectName(u"root"_s);
    const auto child = [](QWidget* AParent, const QString& AName) {
        auto* widget = new QWidget(AParent);
        widget->setObjectName(AName);
        return widget;
    };
    QWidget* a = child(&root, u"a"_s);
    child(a, u"a1"_s);
    child(child(a, u"a2"_s), u"a2x"_s);
    // A plain QObject child is not a widget and must not be visited.
    new QObject(a); // not a control: skipped
    child(&root, u"b"_s);

    QStringList visited;
    ForEachControl(root, [&visited](QWidget& AControl) { visited << AControl.objectName(); });
    // Post-order: each widget's children are visited depth-first before the widget itself,
    // siblings in creation order, and the root comes last.
    QCOMPARE(visited, (QStringList{u"a1"_s, u"a2x"_s, u"a2"_s, u"a"_s, u"b"_s, u"root"_s}));
}

QTEST_MAIN(TestTTALNHelp)
#include "tst_help_bubble.moc"
