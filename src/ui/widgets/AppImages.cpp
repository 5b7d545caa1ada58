/*
 * Draws the image list itself. Each name in drawings() maps to a lambda that strokes a pictogram
 * onto a 128 × 128 transparent canvas. NamedImage sets up a white round pen with no brush before
 * calling the lambda, so the lambdas only add shapes. Each result is cached by name. ImageNames
 * fixes the list order and holds the same names as the drawing table.
 */
#include "widgets/AppImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

// The image list: each entry is a white pictogram on a 128 × 128 transparent canvas, drawn with thick round
// strokes so it stays legible at tile size and takes any colour a tile gives it.
namespace {

constexpr int Side = 128;
using Drawing = std::function<void(QPainter&)>;

// Round caps and joins keep the ends and corners of thick strokes soft at small sizes.
QPen strokePen(qreal width = 7)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void document(QPainter& p, QRectF box)
{
    // The folded corner is 30% of the box width, so a box 72 wide gets a fold of 21.6.
    const qreal fold = box.width() * 0.3;
    QPainterPath path;
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right() - fold, box.top());
    path.lineTo(box.right(), box.top() + fold);
    path.lineTo(box.right(), box.bottom());
    path.lineTo(box.left(), box.bottom());
    path.closeSubpath();
    // A second subpath draws the fold's inner edges without closing back to the outline.
    path.moveTo(box.right() - fold, box.top());
    path.lineTo(box.right() - fold, box.top() + fold);
    path.lineTo(box.right(), box.top() + fold);
    p.drawPath(path);
}

// Draws count horizontal lines, step apart, starting at top.
void textLines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal step = 14)
{
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

void calendar(QPainter& p)
{
    // The body sits below the two rings, which stick up from y 16 to 34. A line at y 48 separates
    // the header strip.
    p.drawRoundedRect(QRectF(18, 26, 92, 84), 10, 10);
    p.drawLine(QPointF(18, 48), QPointF(110, 48));
    p.drawLine(QPointF(42, 16), QPointF(42, 34));
    p.drawLine(QPointF(86, 16), QPointF(86, 34));
}

void person(QPainter& p, QPointF head, qreal scale)
{
    // The head is a circle of radius 14 × scale. The shoulders are an arch whose ends lie 52 ×
    // scale below the head's centre, 28 × scale to each side. Its control points lie 30 × scale
    // above those ends.
    p.drawEllipse(head, 14 * scale, 14 * scale);
    QPainterPath body;
    const QPointF base(head.x(), head.y() + 52 * scale);
    body.moveTo(base.x() - 28 * scale, base.y());
    body.cubicTo(base.x() - 28 * scale, base.y() - 30 * scale, base.x() + 28 * scale, base.y() - 30 * scale,
                 base.x() + 28 * scale, base.y());
    p.drawPath(body);
}

void checkMark(QPainter& p, QPointF at, qreal size)
{
    QPainterPath path;
    path.moveTo(at.x(), at.y());
    // A short stroke runs down-right to 0.35 of the size, then a long stroke runs up-right to a
    // point 0.45 of the size above the start.
    path.lineTo(at.x() + size * 0.35, at.y() + size * 0.35);
    path.lineTo(at.x() + size, at.y() - size * 0.45);
    p.drawPath(path);
}

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // d is the unit vector along the shaft, and n is d turned a quarter turn. Each barb goes 14
    // back along the shaft and 12 to one side of it.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 14 + n * 12);
    p.drawLine(to, to - d * 14 - n * 12);
}

const QHash<QString, Drawing>& drawings()
{
    // The function-local static is built once, on the first call, and then shared by every lookup.
    static const QHash<QString, Drawing> table{
        {u"database"_s,
         [](QPainter& p) {
             // Three discs are stacked 30 apart. The side lines and the lower half-arc at y 90
             // close the cylinder. Qt arc angles are in sixteenths of a degree, so 180 × 16 to 180
             // × 16 gives the lower half.
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QRectF(26, 18 + i * 30, 76, 24));
             p.drawLine(QPointF(26, 30), QPointF(26, 102));
             p.drawLine(QPointF(102, 30), QPointF(102, 102));
             p.drawArc(QRectF(26, 90, 76, 24), 180 * 16, 180 * 16);
         }},
        {u"folder"_s,
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(14, 100);
             path.lineTo(14, 30);
             path.lineTo(50, 30);
             path.lineTo(60, 42);
             path.lineTo(114, 42);
             path.lineTo(114, 100);
             path.closeSubpath();
             p.drawPath(path);
             p.drawLine(QPointF(14, 56), QPointF(114, 56));
         }},
        {u"application rev"_s,
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(14, 20, 100, 84), 10, 10);
             p.drawLine(QPointF(14, 40), QPointF(114, 40));
             // The open ring leaves a 40-degree gap, and the arrow call adds a head near one of
             // its ends.
             p.drawArc(QRectF(44, 52, 40, 40), 40 * 16, 280 * 16);
             arrow(p, QPointF(84, 60), QPointF(82, 54));
         }},
        {u"reporting"_s,
         [](QPainter& p) {
             p.drawLine(QPointF(16, 110), QPointF(112, 110));
             p.drawRect(QRectF(24, 70, 16, 40));
             p.drawRect(QRectF(56, 44, 16, 66));
             p.drawRect(QRectF(88, 20, 16, 90));
         }},
        {u"schvalovani dokladu"_s,
         [](QPainter& p) {
             document(p, QRectF(24, 12, 72, 100));
             textLines(p, 38, 72, 46, 2);
             checkMark(p, QPointF(62, 90), 50);
         }},
        {u"moje nepritomnosti"_s,
         [](QPainter& p) {
             calendar(p);
             p.drawLine(QPointF(46, 64), QPointF(82, 96));
             p.drawLine(QPointF(82, 64), QPointF(46, 96));
         }},
        {u"schvalovani nepritomnosti"_s,
         [](QPainter& p) {
             calendar(p);
             checkMark(p, QPointF(42, 80), 46);
         }},
        {u"organizace"_s,
         [](QPainter& p) {
             p.drawRect(QRectF(22, 22, 52, 90));
             p.drawRect(QRectF(74, 52, 34, 60));
             // Draws a 2 × 3 grid of window dots, 20 apart.
             for (int row = 0; row < 3; ++row)
                 for (int col = 0; col < 2; ++col)
                     p.drawPoint(QPointF(38 + col * 20, 40 + row * 20));
             p.drawLine(QPointF(40, 112), QPointF(40, 96));
             p.drawLine(QPointF(56, 112), QPointF(56, 96));
         }},
        {u"kontaktni osoby"_s,
         [](QPainter& p) {
             person(p, QPointF(46, 40), 1.0);
             person(p, QPointF(88, 52), 0.8);
         }},
        {u"faktury vydane"_s,
         [](QPainter& p) {
             document(p, QRectF(14, 12, 66, 100));
             textLines(p, 28, 58, 44, 3);
             arrow(p, QPointF(70, 92), QPointF(116, 92));
         }},
        {u"faktury prijate"_s,
         [](QPainter& p) {
             document(p, QRectF(48, 12, 66, 100));
             textLines(p, 62, 92, 44, 3);
             arrow(p, QPointF(12, 92), QPointF(60, 92));
         }},
        {u"firemni aktivity"_s,
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(24, 20, 80, 94), 8, 8);
             p.drawRect(QRectF(46, 12, 36, 16));
             for (int i = 0; i < 3; ++i) {
                 checkMark(p, QPointF(36, 50 + i * 22), 14);
                 p.drawLine(QPointF(60, 48 + i * 22), QPointF(90, 48 + i * 22));
             }
         }},
        {u"nabidkove sestavy"_s,
         [](QPainter& p) {
             QPainterPath tag;
             tag.moveTo(20, 20);
             tag.lineTo(66, 20);
             tag.lineTo(112, 66);
             tag.lineTo(66, 112);
             tag.lineTo(20, 66);
             tag.closeSubpath();
             p.drawPath(tag);
             p.drawEllipse(QPointF(44, 44), 8, 8);
         }},
        {u"microphone"_s,
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(46, 12, 36, 66), 18, 18);
             // The lower half-arc around the capsule forms the holder.
             p.drawArc(QRectF(30, 40, 68, 56), 180 * 16, 180 * 16);
             p.drawLine(QPointF(64, 96), QPointF(64, 114));
             p.drawLine(QPointF(44, 114), QPointF(84, 114));
         }},
        {u"add"_s,
         [](QPainter& p) {
             p.drawEllipse(QPointF(64, 64), 48, 48);
             p.drawLine(QPointF(64, 40), QPointF(64, 88));
             p.drawLine(QPointF(40, 64), QPointF(88, 64));
         }},
        {u"default profile"_s,
         [](QPainter& p) {
             p.drawEllipse(QPointF(64, 64), 50, 50);
             person(p, QPointF(64, 48), 1.0);
         }},
    };
    return table;
}

} // namespace

namespace AppImages {

const QStringList& ImageNames()
{
    static const QStringList names{u"database"_s,
                                   u"folder"_s,
                                   u"application rev"_s,
                                   u"reporting"_s,
                                   u"schvalovani dokladu"_s,
                                   u"moje nepritomnosti"_s,
                                   u"schvalovani nepritomnosti"_s,
                                   u"organizace"_s,
                                   u"kontaktni osoby"_s,
                                   u"faktury vydane"_s,
                                   u"faktury prijate"_s,
                                   u"firemni aktivity"_s,
                                   u"nabidkove sestavy"_s,
                                   u"microphone"_s,
                                   u"add"_s,
                                   u"default profile"_s};
    return names;
}

QPixmap NamedImage(const QString& name)
{
    // The cache lives for the whole program. A name not in the table returns a null pixmap and is
    // never cached, so each later lookup tries the table again.
    static QHash<QString, QPixmap> cache;
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return *found;
    const auto drawing = drawings().constFind(name);
    if (drawing == drawings().constEnd())
        return {};
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(strokePen());
        painter.setBrush(Qt::NoBrush);
        (*drawing)(painter);
    }
    cache.insert(name, pixmap);
    return pixmap;
}

} // namespace AppImages
