/*
 * Draws the logos and header icons with vectors. The mark and the two-word wordmark are laid out
 * in proportion to their box. The two fixed-size logos are drawn once, on the first call to Logo,
 * while MenuLogo and BarIcon draw a new pixmap on each call.
 */
#include "widgets/AppImages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// The product logos and the header icons, drawn as vectors so they stay sharp at any size.
namespace {

// These hold the same values as TileColors::BrandBlue and TileColors::Accent.
const QColor Brand = QColor::fromRgba(0xFF0083B3);
const QColor Accent = QColor::fromRgba(0xFFE84F0F);

// The lens mark: a ring with a bright inner disc and a glint, fitted into a square.
void drawMark(QPainter& p, const QRectF& square, const QColor& ring, const QColor& glint)
{
    // Every measure is a fraction of the side s: the ring has radius 0.40 s and pen width 0.11 s,
    // the inner disc has radius 0.20 s, and the glint is a small disc up and to the left plus a
    // 70-degree arc on the ring's upper left.
    const qreal s = square.width();
    const QPointF c = square.center();
    p.setPen(QPen(ring, s * 0.11));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, s * 0.40, s * 0.40);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, s * 0.20, s * 0.20);
    p.setBrush(glint);
    p.drawEllipse(QPointF(c.x() - s * 0.07, c.y() - s * 0.07), s * 0.065, s * 0.065);
    p.setPen(QPen(glint, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - s * 0.40, c.y() - s * 0.40, s * 0.80, s * 0.80), 100 * 16, 70 * 16);
}

// "TARVIK Lens" with the two words in their colours, left edge at x, baseline at y.
void drawWordmark(QPainter& p, QPointF at, qreal pixelSize, const QColor& first, const QColor& second)
{
    QFont bold(u"DejaVu Sans"_s);
    bold.setPixelSize(int(pixelSize));
    bold.setBold(true);
    QFont light = bold;
    light.setBold(false);
    p.setFont(bold);
    p.setPen(first);
    p.drawText(at, u"TARVIK"_s);
    // The second word starts after the first word's advance plus a space, measured in the bold
    // font.
    const qreal gap = QFontMetricsF(bold).horizontalAdvance(u"TARVIK "_s);
    p.setFont(light);
    p.setPen(second);
    p.drawText(QPointF(at.x() + gap, at.y()), u"Lens"_s);
}

qreal wordmarkWidth(qreal pixelSize)
{
    // This must build the same fonts as drawWordmark, including the truncated pixel size, so that
    // centring matches the drawn width.
    QFont bold(u"DejaVu Sans"_s);
    bold.setPixelSize(int(pixelSize));
    bold.setBold(true);
    QFont light = bold;
    light.setBold(false);
    return QFontMetricsF(bold).horizontalAdvance(u"TARVIK "_s) + QFontMetricsF(light).horizontalAdvance(u"Lens"_s);
}

QPixmap canvas(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap uprightLogo()
{
    QPixmap pixmap = canvas(AppImages::LogoSize(AppImages::LogoUpright));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The fixed numbers assume the 500 × 236 canvas: a 130 square centred at x 250, and a wordmark
    // of size 64 centred with its baseline at 212.
    drawMark(p, QRectF(250 - 65, 8, 130, 130), Brand, Accent);
    const qreal size = 64;
    drawWordmark(p, QPointF((500 - wordmarkWidth(size)) / 2, 212), size, Brand, Accent);
    return pixmap;
}

QPixmap wideLogo(const QSize& size, const QColor& first, const QColor& second, const QColor& ring,
                 const QColor& glint)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal h = size.height();
    const qreal textSize = h * 0.62;
    // The layout is counted in units of the height h: a mark 0.9 h square, a 0.25 h gap, then the
    // wordmark at 0.62 h. For 750 × 85 this gives a 76.5 mark, a 21.25 gap and a 52.7 text size,
    // which the font truncates to 52.
    const qreal total = h * 0.9 + h * 0.25 + wordmarkWidth(textSize);
    const qreal left = (size.width() - total) / 2;
    drawMark(p, QRectF(left, h * 0.05, h * 0.9, h * 0.9), ring, glint);
    // A baseline at mid-height plus 0.36 of the text size places the letters roughly centred
    // against the mark.
    drawWordmark(p, QPointF(left + h * 1.15, h * 0.5 + textSize * 0.36), textSize, first, second);
    return pixmap;
}

} // namespace

namespace AppImages {

QSize LogoSize(int index)
{
    if (index == LogoUpright)
        return {500, 236};
    if (index == LogoWide)
        return {750, 85};
    return {};
}

QPixmap Logo(int index)
{
    // Static locals draw each logo once, on the first call. The first call needs a running GUI
    // application because it creates QPixmaps.
    static const QPixmap upright = uprightLogo();
    static const QPixmap wide = wideLogo(LogoSize(LogoWide), Brand, Accent, Brand, Accent);
    if (index == LogoUpright)
        return upright;
    if (index == LogoWide)
        return wide;
    return {};
}

QPixmap MenuLogo(const QSize& size)
{
    // An empty size returns a null pixmap instead of painting onto an empty canvas.
    if (size.isEmpty())
        return {};
    // The second word is translucent white, with alpha 210, so it reads lighter than the first on
    // the brand strip.
    return wideLogo(size, Qt::white, QColor(255, 255, 255, 210), Qt::white, Accent);
}

QIcon BarIcon(BarIconKind kind)
{
    QPixmap pixmap = canvas(QSize(56, 56));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case BarIconKind::Back: {
        QPainterPath path;
        path.moveTo(34, 12);
        path.lineTo(18, 28);
        path.lineTo(34, 44);
        p.drawPath(path);
        break;
    }
    case BarIconKind::Menu:
        // Draws three bars 12 apart.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(12, 16 + i * 12), QPointF(44, 16 + i * 12));
        break;
    case BarIconKind::Notification: {
        QPainterPath bell;
        bell.moveTo(14, 40);
        bell.lineTo(42, 40);
        // Two mirrored cubic curves form the bell above its rim line, and the short line below it
        // is the clapper.
        bell.cubicTo(36, 34, 38, 14, 28, 12);
        bell.cubicTo(18, 14, 20, 34, 14, 40);
        p.drawPath(bell);
        p.drawLine(QPointF(25, 46), QPointF(31, 46));
        break;
    }
    }
    // Painting must finish before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

} // namespace AppImages
