#include "widgets/AppImages.h"

#include <QPainter>
#include <QPainterPath>

// The picture of the show-password button, drawn rather than taken from a font: not every system has a font with an
// eye character, and a missing one shows as an empty box.
namespace {

constexpr int Side = 48;
const QColor Ink = QColor::fromRgba(0xFF37474F);

QPixmap eye(bool struckThrough)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath lids;
    lids.moveTo(5, 24);
    lids.cubicTo(14, 11, 34, 11, 43, 24);
    lids.cubicTo(34, 37, 14, 37, 5, 24);
    p.drawPath(lids);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(24, 24), 6, 6);
    if (struckThrough) {
        // A light gap under the stroke keeps it readable across the pupil.
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 40), QPointF(38, 8));
        p.setPen(QPen(Ink, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 40), QPointF(38, 8));
    }
    p.end();
    return pixmap;
}

} // namespace

namespace AppImages {

QIcon PasswordIcon()
{
    QIcon icon;
    icon.addPixmap(eye(false), QIcon::Normal, QIcon::Off);
    icon.addPixmap(eye(true), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace AppImages
