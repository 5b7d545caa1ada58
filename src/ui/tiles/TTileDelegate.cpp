/*
 * Paints the tiles of a tile list from the whole tile value the model returns under
 * TTileModel::TileRole. Layout splits the cell, less the view's tile margins, from the bottom up:
 * the description takes a strip at the bottom, the title sits above it or at the top, and the
 * picture gets the room left between them. PaintTile then draws the fill, picture, title and
 * description at the tile's opacity, and the check mark last at full opacity. sizeHint makes each
 * tile fill one grid cell of the view.
 */
#include "tiles/TTileDelegate.h"

#include "tiles/TListBoxItemTALNTile.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr qreal TitleHeight = 50;
constexpr qreal TitleMargin = 5;
constexpr qreal DescriptionHeight = 50;
constexpr qreal DescriptionBottomMargin = 10;
constexpr qreal ImageTopMargin = 15;
constexpr qreal ImageBottomMargin = 5;
constexpr qreal CheckMarkSize = 22;
constexpr qreal CheckMarkInset = 6;

// A view that is not a TTileListView, or no view at all, gets the default margin on all four
// sides.
QMargins tileMargins(const QWidget* view)
{
    if (const auto* tiles = qobject_cast<const TTileListView*>(view))
        return tiles->TileMargins();
    const int m = TTileListView::DefaultTileMargin;
    return {m, m, m, m};
}

// Reads the value as 0xAARRGGBB, so the alpha byte of the tile colours is kept.
QColor argb(quint32 c)
{
    return QColor::fromRgba(c);
}

// Word-wrapped text centred in its box; a text too long for the box ends with an ellipsis after the last
// character that fits.
void drawWrappedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font)
{
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    const QFontMetricsF metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // At least one line is always drawn, even in a box lower than one line; for example a 50-pixel
    // box with a line spacing of 18 allows int(2.77) = 2 lines.
    const int maxLines = qMax(1, int(box.height() / metrics.lineSpacing()));
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        // With maxLines 2 the first line is laid out normally and the second takes the whole rest
        // of the text; with maxLines 1 the very first line already does.
        if (lines.size() == maxLines - 1) {
            // The last line that fits takes the rest of the text, cut with an ellipsis when needed.
            lines << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, box.width());
            height += metrics.lineSpacing();
            break;
        }
        // Trimmed so that the spaces at a wrap point don't shift the centred line.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    painter.setFont(font);
    // The block of lines is centred as a whole: two lines of 18 in a 50-pixel box start 7 pixels
    // below its top.
    qreal y = box.top() + (box.height() - height) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.lineSpacing()), Qt::AlignCenter, line);
        y += metrics.lineSpacing();
    }
}

void drawCheckMark(QPainter& painter, const QRectF& box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(TileColors::White));
    painter.drawEllipse(box);
    // The pen width grows with the disc: 22 / 8 = 2.75 pixels at the standard check-mark size.
    QPen pen(argb(TileColors::BrandBlue), box.width() / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The three points of the tick are fractions of the disc, so the tick scales with
    // CheckMarkSize.
    const QPointF tick[] = {
        {box.left() + box.width() * 0.27, box.top() + box.height() * 0.52},
        {box.left() + box.width() * 0.43, box.top() + box.height() * 0.68},
        {box.left() + box.width() * 0.74, box.top() + box.height() * 0.34},
    };
    painter.drawPolyline(tick, 3);
}

} // namespace

TTileDelegate::TTileDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize TTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const
{
    // A valid grid size of the view wins; otherwise the cell is 120 pixels wide and the view's
    // default item height high, both plus the margins.
    if (const auto* tiles = qobject_cast<const TTileListView*>(option.widget); tiles && tiles->gridSize().isValid())
        return tiles->gridSize();
    const QMargins m = tileMargins(option.widget);
    return {m.left() + 120 + m.right(), m.top() + TTileListView::DefaultItemHeight + m.bottom()};
}

void TTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(TTileModel::TileRole);
    // Data that is not a tile, such as from another model, is painted the standard way.
    if (!value.canConvert<TListBoxItemTALNTile>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    PaintTile(*painter, option.rect, tileMargins(option.widget), value.value<TListBoxItemTALNTile>());
}

TTileGeometry TTileDelegate::Layout(const QRectF& ACell, const QMargins& AMargins, const TListBoxItemTALNTile& ATile)
{
    TTileGeometry g;
    g.fill = ACell.adjusted(AMargins.left(), AMargins.top(), -AMargins.right(), -AMargins.bottom());
    const QRectF& f = g.fill;
    qreal bottom = f.bottom();
    // Parts are stacked from the bottom up, each moving bottom upwards. Example: a 160 x 160 cell
    // with margins 5 gives a fill from y 5 to 155; a visible description spans 95 to 145, a bottom
    // title 40 to 90, and that leaves the picture 20 to 30.
    if (ATile.DescriptionVisible) {
        g.description = QRectF(f.left(), f.bottom() - DescriptionBottomMargin - DescriptionHeight, f.width(),
                               DescriptionHeight);
        bottom = g.description.top();
    }
    qreal top = f.top();
    // A title at the top moves top down instead, so the picture lies between the title and the
    // description or the fill's bottom.
    if (ATile.TitleAtTop) {
        g.title = QRectF(f.left() + TitleMargin, f.top() + TitleMargin, f.width() - 2 * TitleMargin, TitleHeight);
        top = g.title.bottom() + TitleMargin;
    } else {
        g.title = QRectF(f.left() + TitleMargin, bottom - TitleMargin - TitleHeight, f.width() - 2 * TitleMargin,
                         TitleHeight);
        bottom = g.title.top() - TitleMargin;
    }
    if (ATile.TileImageVisible) {
        const qreal imageTop = top + ImageTopMargin;
        const qreal imageBottom = bottom - ImageBottomMargin;
        // When title and description leave no room, the image rectangle stays empty and PaintTile
        // draws no picture.
        if (imageBottom > imageTop)
            g.image = QRectF(f.left(), imageTop, f.width(), imageBottom - imageTop);
    }
    // The check mark sits in the fill's top right corner, CheckMarkInset in from both edges,
    // wherever the other parts lie.
    g.checkMark = QRectF(f.right() - CheckMarkInset - CheckMarkSize, f.top() + CheckMarkInset, CheckMarkSize,
                         CheckMarkSize);
    return g;
}

QImage TTileDelegate::Recolored(const QImage& AImage, QRgb AColor)
{
    // The conversion gives the picture an alpha channel; SourceIn then paints the colour only
    // where the picture has alpha, so with an opaque colour each pixel keeps its alpha and an
    // image without alpha comes out as a solid block.
    QImage image = AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), QColor::fromRgba(AColor));
    return image;
}

void TTileDelegate::PaintTile(QPainter& APainter, const QRectF& ACell, const QMargins& AMargins,
                              const TListBoxItemTALNTile& ATile)
{
    const TTileGeometry g = Layout(ACell, AMargins, ATile);
    // Margins as large as the cell leave nothing to paint, and nothing is drawn.
    if (g.fill.width() <= 0 || g.fill.height() <= 0)
        return;
    // save and restore keep the render hints, opacity, pen, brush and font from reaching the next
    // tile painted with the same painter.
    APainter.save();
    APainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // TileOpacity is 0.5 for a checked tile and covers everything drawn until the check mark.
    APainter.setOpacity(ATile.TileOpacity());

    APainter.setPen(Qt::NoPen);
    APainter.setBrush(argb(ATile.FillColor()));
    APainter.drawRoundedRect(g.fill, CornerRadius, CornerRadius);

    const QImage& source = ATile.TileImage;
    if (!g.image.isEmpty() && !source.isNull()) {
        // Recoloured in the text colour unless TileImageRGB is off, as for icons that keep their
        // own colours.
        const QImage picture = ATile.TileImageRGB ? Recolored(source, ATile.TextColor()) : source;
        // Fitted keeping its aspect ratio and centred: a 64 x 64 icon in a 150 x 70 area becomes
        // 70 x 70, 40 pixels in from each side.
        QSizeF size = QSizeF(picture.size()).scaled(g.image.size(), Qt::KeepAspectRatio);
        const QRectF target(g.image.center() - QPointF(size.width() / 2, size.height() / 2), size);
        APainter.save();
        // The image turns about its own centre: the origin is moved there and the image drawn
        // around it.
        APainter.translate(target.center());
        APainter.rotate(ATile.ImageRotation);
        APainter.drawImage(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), picture);
        APainter.restore();
    }

    APainter.setPen(argb(ATile.TextColor()));
    QFont titleFont = APainter.font();
    titleFont.setPixelSize(ATile.TitleSize);
    titleFont.setBold(ATile.TitleBold);
    drawWrappedText(APainter, g.title, ATile.TileTitle, titleFont);
    if (!g.description.isEmpty()) {
        // drawWrappedText left the title font on the painter, so the description font resets both
        // the size and the bold.
        QFont font = APainter.font();
        font.setPixelSize(TListBoxItemTALNTile::DescriptionPixelSize);
        font.setBold(false);
        drawWrappedText(APainter, g.description, ATile.TileDesct, font);
    }

    if (ATile.IsCheckMark()) {
        // The check mark is drawn solid on the half-opaque tile.
        APainter.setOpacity(1.0);
        drawCheckMark(APainter, g.checkMark);
    }
    APainter.restore();
}
