/*
 * Builds the bottom bar of the browse screens. The bar paints itself in the brand colour. Buttons
 * are added left to right with AddButton, and AddStretch puts flexible space between them. Each
 * button's pictogram is drawn by IconOf: white round-capped strokes on a transparent 64-pixel
 * square, shown at 28 pixels. The button style sheet clears the button background so the bar's
 * colour shows through.
 */
#include "browse/BrowseToolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// ARGB with full alpha, so the bar is fully opaque.
constexpr QRgb BrandBlue = 0xFF0083B3;
constexpr int Side = 64;

// The two barbs run back from the tip at 2.5 radians on each side of the direction the arrow
// points. Take the up-pointing Sort arrow, angle −π/2: the barbs end near (+5.4, +7.2) and (−5.4,
// +7.2) from the tip, that is, below it on both sides.
void arrowHead(QPainter& p, QPointF tip, qreal angle)
{
    const qreal size = 9;
    p.drawLine(tip, tip + QPointF(std::cos(angle + 2.5) * size, std::sin(angle + 2.5) * size));
    p.drawLine(tip, tip + QPointF(std::cos(angle - 2.5) * size, std::sin(angle - 2.5) * size));
}

void draw(QPainter& p, TBrowseToolbar::Icon icon)
{
    switch (icon) {
    case TBrowseToolbar::Icon::Reload:
        // Qt counts arc angles in sixteenths of a degree. The arc starts at 60° and spans 300°,
        // leaving a 60° gap. The circle has its centre at (32, 32) and radius 18, so the start
        // point is about (41, 16.4), where the arrowhead is drawn.
        p.drawArc(QRectF(14, 14, 36, 36), 60 * 16, 300 * 16);
        arrowHead(p, QPointF(41, 16.5), -0.4);
        break;
    case TBrowseToolbar::Icon::Sort:
        p.drawLine(QPointF(22, 12), QPointF(22, 52));
        // Two shafts in opposite directions: the left one points up, the right one down.
        arrowHead(p, QPointF(22, 12), -std::numbers::pi / 2);
        p.drawLine(QPointF(42, 12), QPointF(42, 52));
        arrowHead(p, QPointF(42, 52), std::numbers::pi / 2);
        break;
    case TBrowseToolbar::Icon::Edit: {
        p.drawRoundedRect(QRectF(12, 12, 40, 40), 6, 6);
        QPainterPath tick;
        tick.moveTo(21, 32);
        tick.lineTo(29, 40);
        tick.lineTo(44, 23);
        p.drawPath(tick);
        break;
    }
    case TBrowseToolbar::Icon::Actions: {
        QPainterPath bolt;
        bolt.moveTo(36, 8);
        bolt.lineTo(18, 36);
        bolt.lineTo(32, 36);
        bolt.lineTo(28, 56);
        bolt.lineTo(46, 28);
        bolt.lineTo(32, 28);
        bolt.closeSubpath();
        p.drawPath(bolt);
        break;
    }
    case TBrowseToolbar::Icon::Share:
        p.drawEllipse(QPointF(44, 16), 6, 6);
        p.drawEllipse(QPointF(20, 32), 6, 6);
        p.drawEllipse(QPointF(44, 48), 6, 6);
        // Each connector starts and ends short of the circle centres, so the lines meet the rims
        // rather than crossing the circles.
        p.drawLine(QPointF(25, 29), QPointF(39, 19));
        p.drawLine(QPointF(25, 35), QPointF(39, 45));
        break;
    }
}

} // namespace

TBrowseToolbar::TBrowseToolbar(const QString& AName, QWidget* AParent) : QWidget(AParent)
{
    setObjectName(AName);
    // The fixed height matches the square buttons, 48 by 48, so the bar shows no spare space above
    // or below them.
    setFixedHeight(BarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
}

QToolButton* TBrowseToolbar::AddButton(const QString& AName, Icon AIcon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(AName);
    button->setFixedSize(BarHeight, BarHeight);
    button->setIcon(IconOf(AIcon));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A border-radius of 24, half of the 48-pixel button, makes the pressed and focus highlights
    // round.
    button->setStyleSheet(u"QToolButton { border: none; background: transparent; color: white; font-weight: bold;"
                          u" font-size: 16px; }"
                          u"QToolButton:pressed, QToolButton:checked { background: rgba(255,255,255,60);"
                          u" border-radius: 24px; }"
                          u"QToolButton:focus { border: 2px solid rgba(255,255,255,160); border-radius: 24px; }"_s);
    layout()->addWidget(button);
    return button;
}

void TBrowseToolbar::AddStretch()
{
    // The cast is valid because the constructor always installs a QHBoxLayout as this widget's
    // layout.
    static_cast<QHBoxLayout*>(layout())->addStretch();
}

QIcon TBrowseToolbar::IconOf(Icon AIcon)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        draw(painter, AIcon);
    }
    return QIcon(pixmap);
}

void TBrowseToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the background is filled. The buttons paint over it with their own transparent style.
    painter.fillRect(rect(), QColor::fromRgba(BrandBlue));
}
