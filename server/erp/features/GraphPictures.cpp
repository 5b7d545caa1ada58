/*
 * Draws a GraphSeries into a white RGB32 image of the requested size and returns it as PNG.
 * MakeLayout splits the image into a title band, a plot and a label band, and leaves out all text
 * when the picture is small or CanDrawText is false. GraphPicture sets the font and writes the
 * title. DrawPie then draws pies, and DrawBars draws every other kind: bars, or a line through
 * where the bar tops would be.
 */
#include "erp/features/GraphPictures.h"

#include "erp/features/PictureTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

// The parts of the picture: a title band, the plot, and a band for the labels below it.
struct GraphLayout
{
    QRectF title;
    QRectF plot;
    QRectF labels;
    // Without text the title and label bands have zero height, and no label, legend or maximum is
    // drawn.
    bool text = false;
    int fontPixels = 10;
};

GraphLayout MakeLayout(QSize size)
{
    GraphLayout layout;
    const double w = size.width();
    const double h = size.height();
    // Example: 400 × 300 gives 10-pixel text, a margin of 10, a 20-pixel title band, an 18-pixel
    // label band and a 380 × 242 plot. A very small picture can give a plot of zero or negative
    // height, which the drawers check.
    layout.text = CanDrawText() && w >= 120 && h >= 90;
    layout.fontPixels = std::clamp(int(std::min(w, h) / 28), 9, 48);
    const double margin = std::max(2.0, std::min(w, h) / 30);
    const double titleHeight = layout.text ? layout.fontPixels * 2.0 : 0.0;
    const double labelHeight = layout.text ? layout.fontPixels * 1.8 : 0.0;
    layout.title = QRectF(margin, margin, w - 2 * margin, titleHeight);
    layout.plot = QRectF(margin, margin + titleHeight, w - 2 * margin, h - 2 * margin - titleHeight - labelHeight);
    layout.labels = QRectF(margin, layout.plot.bottom(), w - 2 * margin, labelHeight);
    return layout;
}

QString ValueText(double value)
{
    // Whole numbers with Czech digit grouping.
    return QLocale(QLocale::Czech).toString(value, 'f', 0);
}

void DrawBars(QPainter& painter, const GraphSeries& series, const GraphLayout& layout, bool line)
{
    const int count = int(series.values.size());
    if (count == 0 || layout.plot.height() <= 0)
        return;
    // The maximum is at least 1, so an all-zero or negative series does not divide by zero;
    // negative values are drawn as 0.
    const double top = std::max(1.0, *std::max_element(series.values.begin(), series.values.end()));
    // Each value gets an equal slot, and the bar fills its middle 70%.
    const double slot = layout.plot.width() / count;

    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    // Four grid lines at quarters of the maximum.
    for (int i = 1; i <= 4; ++i) {
        const double y = layout.plot.bottom() - layout.plot.height() * i / 4;
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
    }

    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        const double value = std::max(0.0, series.values[i]);
        const double height = layout.plot.height() * value / top;
        const QRectF bar(layout.plot.left() + slot * (i + 0.15), layout.plot.bottom() - height, slot * 0.7, height);
        if (line) {
            const QPointF point(bar.center().x(), bar.top());
            // In line mode no bar is filled; the points are the bar tops at the slot centres.
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        } else {
            painter.fillRect(bar, PaletteColor(0));
        }
        if (layout.text && i < series.labels.size()) {
            painter.save();
            painter.setPen(QColor(0xFF002855));
            // Labels are cut with an ellipsis to 95% of the slot width.
            const QString label = painter.fontMetrics().elidedText(series.labels[i], Qt::ElideRight, int(slot * 0.95));
            painter.drawText(QRectF(layout.plot.left() + slot * i, layout.labels.top(), slot, layout.labels.height()),
                             Qt::AlignCenter, label);
            painter.restore();
        }
    }
    if (line) {
        painter.setPen(QPen(PaletteColor(1), std::max(1.0, layout.plot.height() / 120)));
        painter.drawPath(path);
    }
    if (layout.text) {
        painter.setPen(Qt::black);
        // The value of the top grid line, in the title band so that no bar hides it.
        painter.drawText(layout.title, Qt::AlignRight | Qt::AlignVCenter,
                         u"max. "_s + ValueText(top) + QLatin1Char(' ') + series.unit);
    }
}

void DrawPie(QPainter& painter, const GraphSeries& series, const GraphLayout& layout)
{
    double total = 0;
    for (const double value : series.values)
        total += std::max(0.0, value);
    if (total <= 0 || layout.plot.height() <= 0)
        return;
    // With text the pie takes at most 60% of the plot's width, leaving the rest for the legend.
    const double side = std::min(layout.plot.width() * (layout.text ? 0.6 : 1.0), layout.plot.height());
    const QRectF pie(layout.plot.left(), layout.plot.center().y() - side / 2, side, side);
    // Qt measures angles in sixteenths of a degree; the pie starts at 12 o'clock, and a negative
    // span runs clockwise. Rounding each span can leave a slight gap or overlap at the end.
    int start = 90 * 16;
    const double legendLine = layout.fontPixels * 1.6;
    for (int i = 0; i < series.values.size(); ++i) {
        const int span = int(std::lround(std::max(0.0, series.values[i]) / total * 360 * 16));
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaletteColor(quint32(i)));
        painter.drawPie(pie, start, -span);
        start -= span;
        if (layout.text && i < series.labels.size()) {
            // Legend rows run down from the top of the pie, so many values can run past the
            // picture.
            const QRectF swatch(pie.right() + layout.fontPixels, pie.top() + legendLine * i, layout.fontPixels,
                                layout.fontPixels);
            // The swatch uses the slice's brush and has no outline, because the pen is reset to
            // NoPen at the top of each pass.
            painter.drawRect(swatch);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(swatch.right() + layout.fontPixels / 2.0, swatch.bottom()),
                             series.labels[i] + u": "_s + ValueText(series.values[i]));
        }
    }
}

} // namespace

QByteArray GraphPicture(GraphKind kind, const GraphSeries& series, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const GraphLayout layout = MakeLayout(size);
    if (layout.text) {
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(layout.fontPixels);
        painter.setFont(font);
        QFont bold = font;
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.setPen(PaletteColor(0).darker(130));
        painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter, series.title);
        painter.restore();
    }
    if (kind == GraphKind::Pie)
        DrawPie(painter, series, layout);
    else
        DrawBars(painter, series, layout, kind == GraphKind::Line);
    painter.end();
    // The painter is ended before encoding so that all drawing is in the image.
    return ToPng(image);
}

} // namespace DemoFeatures
