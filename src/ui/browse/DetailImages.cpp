/*
 * Draws the small pictograms that detail items show for the kinds of values they hold. Each
 * picture is a brand-blue line drawing on a transparent 40-pixel square, made by drawn from a
 * drawing function. The list is built once, on first use, and then returned by reference. Its
 * order has to match the index constants Url to Date: the entry at each index must be the picture
 * that constant names.
 */
#include "browse/DetailImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int Side = 40;
constexpr QRgb BrandBlue = 0xFF0083B3;

// A sheet with its top-right corner cut off diagonally, from (25, 4) to (32, 11). PDF and ICO
// share it.
void page(QPainter& p)
{
    QPainterPath path;
    path.moveTo(9, 4);
    path.lineTo(25, 4);
    path.lineTo(32, 11);
    path.lineTo(32, 36);
    path.lineTo(9, 36);
    path.closeSubpath();
    p.drawPath(path);
}

void caption(QPainter& p, const QString& text)
{
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // Nine-pixel bold text, centred on the lower part of the sheet inside its borders.
    p.drawText(QRectF(6, 18, 29, 14), Qt::AlignCenter, text);
}

QPixmap drawn(const std::function<void(QPainter&)>& drawing)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 2.5-pixel pen with round caps and joins; shapes are outlined only and never filled.
        painter.setPen(QPen(QColor::fromRgba(BrandBlue), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        drawing(painter);
    }
    return pixmap;
}

} // namespace

namespace DetailImages {

const std::vector<QPixmap>& ImageListDetail()
{
    // The static local is built on the first call and kept for the life of the program. Callers
    // can keep the returned reference.
    static const std::vector<QPixmap> images{
        drawn([](QPainter& p) { // url: a globe
            p.drawEllipse(QPointF(20, 20), 15, 15);
            p.drawEllipse(QPointF(20, 20), 6, 15);
            p.drawLine(QPointF(5, 20), QPointF(35, 20));
        }),
        drawn([](QPainter& p) { // location: a map pin
            QPainterPath pin;
            pin.moveTo(20, 36);
            // Two mirrored curves meet at the point (20, 36) and at the top (20, 5), giving the
            // drop shape of a pin.
            pin.cubicTo(8, 22, 8, 6, 20, 5);
            pin.cubicTo(32, 6, 32, 22, 20, 36);
            p.drawPath(pin);
            p.drawEllipse(QPointF(20, 16), 4, 4);
        }),
        drawn([](QPainter& p) { // email: an envelope
            p.drawRect(QRectF(5, 10, 30, 20));
            p.drawLine(QPointF(5, 10), QPointF(20, 22));
            p.drawLine(QPointF(35, 10), QPointF(20, 22));
        }),
        drawn([](QPainter& p) { // phone: a handset
            p.drawRoundedRect(QRectF(12, 4, 16, 32), 3, 3);
            p.drawLine(QPointF(18, 31), QPointF(22, 31));
        }),
        drawn([](QPainter& p) { // pdf
            page(p);
            caption(p, u"PDF"_s);
        }),
        drawn([](QPainter& p) { // ico
            page(p);
            caption(p, u"ICO"_s);
        }),
        drawn([](QPainter& p) { // png: a picture
            p.drawRect(QRectF(5, 8, 30, 24));
            p.drawEllipse(QPointF(14, 16), 3, 3);
            p.drawPolyline(QList<QPointF>{{7, 30}, {17, 21}, {24, 27}, {28, 23}, {34, 29}});
        }),
        drawn([](QPainter& p) { // date: a calendar page
            p.drawRoundedRect(QRectF(6, 9, 28, 26), 3, 3);
            p.drawLine(QPointF(6, 16), QPointF(34, 16));
            p.drawLine(QPointF(13, 5), QPointF(13, 12));
            p.drawLine(QPointF(27, 5), QPointF(27, 12));
        }),
    };
    return images;
}

} // namespace DetailImages
