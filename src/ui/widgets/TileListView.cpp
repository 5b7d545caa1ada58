#include "widgets/TileListView.h"

#include <QScrollBar>
#include <QStyle>

using namespace Qt::StringLiterals;

TTileListView::TTileListView(const QString& name, QWidget* parent) : QListView(parent)
{
    setObjectName(name);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // Transparent: the screen's background shows between the tiles.
    setStyleSheet(u"QListView { background: transparent; }"_s);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    updateGrid();
}

void TTileListView::setColumns(int columns)
{
    columns = qMax(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    updateGrid();
    Q_EMIT columnsChanged(columns);
}

void TTileListView::setItemHeight(int height)
{
    m_itemHeight = qMax(1, height);
    updateGrid();
}

void TTileListView::setTileMargins(const QMargins& margins)
{
    m_tileMargins = margins;
    updateGrid();
}

int TTileListView::TileCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void TTileListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    updateGrid();
}

void TTileListView::updateGrid()
{
    // The icon-mode layout keeps room for the vertical scroll bar whether it shows or not, and wraps a row as soon
    // as a cell would reach its last pixel: a wider cell would leave fewer columns than asked for.
    int available = maximumViewportSize().width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int width = qMax(1, (available - 1) / m_columns);
    setGridSize(QSize(width, RowHeight()));
    setIconSize(QSize(48, 48));
}
