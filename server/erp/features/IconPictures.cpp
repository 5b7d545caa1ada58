#include "erp/features/IconPictures.h"

#include "erp/features/PictureTools.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

constexpr int IconSize = 96;
// Datascopes and their nodes use the ids from here on; the client tints their icons like its own pictures.
constexpr int FirstPictogramId = 20;

// A regular polygon (or star, when `inner` is below 1) around the centre of the icon.
QPainterPath Polygon(int corners, double outer, double inner, double turn)
{
    QPainterPath path;
    const int points = inner < 1.0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double radius = (inner < 1.0 && i % 2 == 1) ? outer * inner : outer;
        const double angle = turn + 2.0 * std::numbers::pi * i / points;
        const QPointF p(IconSize / 2.0 + radius * std::cos(angle), IconSize / 2.0 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Shape(int iconId)
{
    constexpr double top = -std::numbers::pi / 2;
    switch (iconId % 6) {
    case 0: {
        QPainterPath circle;
        circle.addEllipse(QPointF(IconSize / 2.0, IconSize / 2.0), 26, 26);
        return circle;
    }
    case 1: return Polygon(3, 30, 1.0, top);
    case 2: return Polygon(4, 30, 1.0, 0.0);
    case 3: return Polygon(5, 30, 0.45, top);
    case 4: return Polygon(6, 28, 1.0, 0.0);
    default: {
        QPainterPath ring;
        ring.addEllipse(QPointF(IconSize / 2.0, IconSize / 2.0), 28, 28);
        ring.addEllipse(QPointF(IconSize / 2.0, IconSize / 2.0), 16, 16);
        return ring;
    }
    }
}

// A datascope's icon: the shape and the dots in white on a transparent ground, so that only its outline counts
// when the client paints it in a tile's text colour.
QImage DrawPictogram(int iconId)
{
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(Shape(iconId));
    for (int bit = 0; bit < 8; ++bit) {
        painter.setBrush((iconId >> bit) & 1 ? QColor(Qt::white) : QColor(255, 255, 255, 70));
        painter.drawEllipse(QPointF(14 + bit * 9.5, IconSize - 12), 3.2, 3.2);
    }
    return image;
}

QImage DrawIcon(const QString& databaseName, int iconId)
{
    if (iconId >= FirstPictogramId)
        return DrawPictogram(iconId);
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor base = PaletteColor(StableHash(databaseName));
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawRoundedRect(QRectF(2, 2, IconSize - 4, IconSize - 4), 18, 18);

    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPath(Shape(iconId));

    // The id's low bits as a row of dots along the bottom edge, so icons differ even where no text is drawn.
    for (int bit = 0; bit < 8; ++bit) {
        painter.setBrush((iconId >> bit) & 1 ? QColor(Qt::white) : base.darker(140));
        painter.drawEllipse(QPointF(14 + bit * 9.5, IconSize - 12), 3.2, 3.2);
    }

    if (CanDrawText()) {
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(base.darker(160));
        painter.drawText(QRectF(0, 30, IconSize, 36), Qt::AlignCenter, QString::number(iconId));
    }
    return image;
}

} // namespace

QByteArray IconPicture(const QString& databaseName, int iconId)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    const QString key = databaseName + QLatin1Char('\n') + QString::number(iconId);
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = cache.constFind(key); found != cache.constEnd())
            return *found;
    }
    const QByteArray png = ToPng(DrawIcon(databaseName, iconId));
    const QMutexLocker lock(&mutex);
    cache.insert(key, png);
    return png;
}

} // namespace DemoFeatures
