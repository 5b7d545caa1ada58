/*
 * Paints each browse row by hand from the model's roles: a white background with a bottom
 * separator, a check box in edit mode, an optional thumbnail, the elided main text and the detail
 * line under it. SetFonts caches both fonts' heights and ascents, and RowHeight and TextLeft
 * derive every row's height and text margin from those cached metrics plus the image and edit
 * flags. The list view has to call SetFonts, SetImagesShown and SetEditMode before painting,
 * because paint and sizeHint only read those cached values.
 */
#include "browse/TBrowseListDelegate.h"

#include "browse/TBrowseListModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

const QColor MainColour = QColor::fromRgba(0xFF002855);
const QColor DetailColour(0x30, 0x30, 0x30);
const QColor Separator(0xE4, 0xE6, 0xE8);
constexpr int TopPadding = 4;
constexpr int LineGap = 2;
constexpr int BottomPadding = 6;

} // namespace

TBrowseListDelegate::TBrowseListDelegate(QObject* AParent) : QStyledItemDelegate(AParent)
{
    // Starts with the application font for both lines so the metrics are never zero before the
    // first SetFonts call.
    SetFonts(QApplication::font(), QApplication::font());
}

void TBrowseListDelegate::SetFonts(const QFont& AFirstColumn, const QFont& ABody)
{
    m_first = AFirstColumn;
    m_body = ABody;
    // Caching the metrics here means paint and RowHeight never build font metrics for them per
    // row.
    const QFontMetrics first(m_first), body(m_body);
    m_firstHeight = first.height();
    m_firstAscent = first.ascent();
    m_bodyHeight = body.height();
    m_bodyAscent = body.ascent();
}

int TBrowseListDelegate::TextLeft() const
{
    // For example, edit mode with images gives 40 + 36 = 76 pixels, and neither gives 9.
    return (m_editMode ? EditMargin : TextMargin) + (m_images ? ImageOffset : 0);
}

int TBrowseListDelegate::RowHeight() const
{
    // For example, a first font 16 high and a body font 14 high give 4 + 16 + 2 + 14 + 6 = 42
    // pixels.
    const int texts = TopPadding + m_firstHeight + LineGap + m_bodyHeight + BottomPadding;
    // With images the row is at least 46 pixels (the 40-pixel thumbnail plus 6), so a 42-pixel
    // text row grows to 46.
    return m_images ? std::max(texts, TBrowseListModel::ThumbnailSide + 6) : texts;
}

QSize TBrowseListDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex&) const
{
    // Rows are at least as wide as the content width set by SetRowWidth, so a narrow viewport
    // scrolls them sideways instead of clipping them.
    return {std::max(m_rowWidth, AOption.rect.width()), RowHeight()};
}

void TBrowseListDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    const QRect r = AOption.rect;
    APainter->save();
    APainter->fillRect(r, Qt::white);
    if (AOption.state & QStyle::State_HasFocus)
        APainter->fillRect(r, QColor(0, 0x83, 0xB3, 20)); // the keyboard's place, not a selection
    APainter->setPen(Separator);
    APainter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    if (m_editMode) {
        QStyleOptionButton box;
        // An 18-pixel box centred vertically, 12 pixels in, inside the room that EditMargin leaves
        // before the text.
        box.rect = QRect(r.left() + 12, r.top() + (r.height() - 18) / 2, 18, 18);
        box.state = QStyle::State_Enabled
                    | (AIndex.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, APainter);
    }
    const int left = r.left() + TextLeft();
    if (m_images) {
        const QPixmap picture = AIndex.data(TBrowseListModel::ThumbnailRole).value<QPixmap>();
        if (!picture.isNull()) {
            // The thumbnail shrinks below 40 pixels when the row is lower than 46, keeping 3
            // pixels free above and below.
            const int side = std::min(TBrowseListModel::ThumbnailSide, r.height() - 6);
            // The image sits ImageOffset pixels left of the text start, in the gap that TextLeft
            // added for images.
            const QRect place(left - ImageOffset, r.top() + (r.height() - side) / 2, side, side);
            APainter->drawPixmap(place, picture.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    const int right = r.right() - 4;
    APainter->setFont(m_first);
    APainter->setPen(MainColour);
    const int firstBaseline = r.top() + TopPadding + m_firstAscent;
    const QString main = AIndex.data(Qt::DisplayRole).toString();
    APainter->drawText(QPoint(left, firstBaseline),
                       QFontMetrics(m_first).elidedText(main, Qt::ElideRight, std::max(0, right - left)));
    APainter->setFont(m_body);
    APainter->setPen(DetailColour);
    // The detail line starts one character to the left of the captions, since each value has a space before it.
    APainter->drawText(QPoint(left, firstBaseline + m_firstHeight - m_firstAscent + LineGap + m_bodyAscent),
                       AIndex.data(TBrowseListModel::DetailRole).toString());
    APainter->restore();
}

bool TBrowseListDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false; // taps go to the list, which checks rows in multi-select mode itself
}
