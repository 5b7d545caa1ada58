#pragma once

#include <QMargins>
#include <QRectF>
#include <QStyledItemDelegate>

class TListBoxItemTALNTile;

// Where the parts of a tile lie inside its cell.
struct TTileGeometry
{
    QRectF fill;        // the rounded rectangle: the cell less the tile's margins
    QRectF image;       // the area the picture is fitted into, centred (empty when the image is hidden)
    QRectF title;
    QRectF description; // empty when the description is hidden
    QRectF checkMark;   // the check-mark accessory
};

// Paints the tiles of a tile list: the rounded fill, the picture (recoloured when the tile asks for it, turned while
// its icon loads), the title, the description and the check mark. A checked tile's rectangle with everything in it
// is drawn at half opacity; the check mark itself stays solid.
class TTileDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr qreal CornerRadius = 10;

    explicit TTileDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The grid cell of the view (every tile fills its cell).
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    [[nodiscard]] static TTileGeometry Layout(const QRectF& ACell, const QMargins& AMargins,
                                              const TListBoxItemTALNTile& ATile);
    // Paints one tile into its cell.
    static void PaintTile(QPainter& APainter, const QRectF& ACell, const QMargins& AMargins,
                          const TListBoxItemTALNTile& ATile);
    // The picture with every pixel that is not fully transparent repainted in one colour, its alpha kept.
    [[nodiscard]] static QImage Recolored(const QImage& AImage, QRgb AColor);
};
