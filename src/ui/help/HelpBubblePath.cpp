/*
 * Builds the outline of a help bubble and reports which edges carry its arrow; the path is written
 * once for the top-left corner and mirrored for the other three.
 */
#include "help/HelpBubblePath.h"

bool HelpArrowOnTop(TTALNHelpPosition APosition)
{
    return APosition == TTALNHelpPosition::TopLeft || APosition == TTALNHelpPosition::TopRight;
}

bool HelpArrowOnRight(TTALNHelpPosition APosition)
{
    return APosition == TTALNHelpPosition::TopRight || APosition == TTALNHelpPosition::BottomRight;
}

QPainterPath HelpBubblePath(QSize ASize, TTALNHelpPosition APosition)
{
    const qreal w = ASize.width();
    const qreal h = ASize.height();
    const bool mirrorX = HelpArrowOnRight(APosition);
    // Bottom positions are mirrored vertically, so the arrow tip lands at the bottom edge.
    const bool mirrorY = !HelpArrowOnTop(APosition);
    // The outline is written once for the top-left arrow; the other corners are its mirror images.
    const auto p = [&](qreal x, qreal y) { return QPointF(mirrorX ? w - x : x, mirrorY ? h - y : y); };

    QPainterPath path;
    // The rounded body spans y from 20 to h; the strip above 20 holds only the arrow.
    path.moveTo(p(w, 30));
    path.lineTo(p(w, h - 10));
    path.cubicTo(p(w, h - 5), p(w - 5, h), p(w - 10, h));
    path.lineTo(p(10, h));
    path.cubicTo(p(5, h), p(0, h - 5), p(0, h - 10));
    path.lineTo(p(0, 5));
    // The arrow: from the tip near (0,0), a line runs to x 30 on the body's top edge; e.g. for
    // TopRight at width 200 the tip sits near x 200.
    path.cubicTo(p(0, 0), p(5, 4), p(7, 5));
    path.lineTo(p(30, 20));
    path.lineTo(p(w - 10, 20));
    path.cubicTo(p(w - 5, 20), p(w, 25), p(w, 30));
    path.closeSubpath();
    return path;
}
