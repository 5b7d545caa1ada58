/*
 * Provides a single-line plain-text label that paints its own text, cut with a right ellipsis to
 * the content width. sizeHint asks for the full text width, while minimumSizeHint asks for none.
 */
#include "widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // Ignored lets layouts shrink the label below its text width, which is what makes the eliding
    // happen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize TElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

QSize TElidedLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()), fontMetrics().height()};
}

QString TElidedLabel::shownText() const
{
    const QRect area = contentsRect();
    return fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}
