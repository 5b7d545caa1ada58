#pragma once

#include <QListView>
#include <QMargins>

// A multi-column list of tiles: every tile takes 1/Columns of the width and ItemHeight plus its margins of height.
// The tiles come from whatever model the screen sets; the view only lays them out in a grid.
class TTileListView final : public QListView
{
    Q_OBJECT

public:
    static constexpr int DefaultItemHeight = 110;
    static constexpr int DefaultTileMargin = 15;

    explicit TTileListView(const QString& name, QWidget* parent = nullptr);

    [[nodiscard]] int Columns() const { return m_columns; }
    // At least one column.
    void setColumns(int columns);
    [[nodiscard]] int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    // The margins of each tile inside its cell.
    [[nodiscard]] QMargins TileMargins() const { return m_tileMargins; }
    void setTileMargins(const QMargins& margins);
    // Number of tiles shown.
    [[nodiscard]] int TileCount() const;
    // Height of one row of tiles: top margin, item height, bottom margin.
    [[nodiscard]] int RowHeight() const { return m_tileMargins.top() + m_itemHeight + m_tileMargins.bottom(); }

Q_SIGNALS:
    void columnsChanged(int columns);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateGrid();

    int m_columns = 2;
    int m_itemHeight = DefaultItemHeight;
    QMargins m_tileMargins{DefaultTileMargin, DefaultTileMargin, DefaultTileMargin, DefaultTileMargin};
};
