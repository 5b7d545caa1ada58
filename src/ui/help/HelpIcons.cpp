/*
 * Paints the help bubbles' play and stop icons. A shared helper draws a white ring on a
 * transparent pixmap sized for the device pixel ratio, then lets each icon fill its symbol inside
 * that ring.
 */
#include "help/HelpIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

QPixmap RingIcon(int ASize, qreal ADevicePixelRatio, const std::function<void(QPainter&, const QRectF&)>& ASymbol)
{
    // A zero or negative ratio falls back to 1.
    const qreal ratio = ADevicePixelRatio > 0 ? ADevicePixelRatio : 1.0;
    // The backing pixmap is scaled by the ratio and tagged with it, so it stays ASize logical
    // pixels; e.g. 28 at ratio 2 gives 56 device pixels.
    QPixmap pixmap(QSize(ASize, ASize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is a fourteenth of the size, and the ring is inset by a whole pen width so the
    // stroke stays inside the pixmap; for 28 the pen is 2 and the ring spans 2 to 26.
    const qreal pen = ASize / 14.0;
    const QRectF ring = QRectF(0, 0, ASize, ASize).adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(Qt::white, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    // With the pen off and the brush on, symbols are filled solid white without an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    ASymbol(painter, ring);
    return pixmap;
}

} // namespace

QPixmap HelpPlayIcon(int ASize, qreal ADevicePixelRatio)
{
    return RingIcon(ASize, ADevicePixelRatio, [](QPainter& APainter, const QRectF& ARing) {
        // An equilateral-looking triangle, nudged right so it sits optically centred in the ring.
        const QPointF c = ARing.center();
        // r is 0.28 of the ring's width; the triangle reaches 0.7 r left of centre and r right of
        // it.
        const qreal r = ARing.width() * 0.28;
        QPainterPath triangle;
        triangle.moveTo(c.x() - r * 0.7, c.y() - r);
        triangle.lineTo(c.x() + r * 1.0, c.y());
        triangle.lineTo(c.x() - r * 0.7, c.y() + r);
        triangle.closeSubpath();
        APainter.drawPath(triangle);
    });
}

QPixmap HelpStopIcon(int ASize, qreal ADevicePixelRatio)
{
    return RingIcon(ASize, ADevicePixelRatio, [](QPainter& APainter, const QRectF& ARing) {
        // The square's side is 0.38 of the ring width, and its corners are rounded by an eighth of
        // the side.
        const qreal side = ARing.width() * 0.38;
        QRectF square(0, 0, side, side);
        square.moveCenter(ARing.center());
        APainter.drawRoundedRect(square, side / 8, side / 8);
    });
}
