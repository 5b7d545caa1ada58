#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Paints a browse row: the first column's value in bold, the detail line under it in the monospaced body font, the
// thumbnail on the left when the data has an image column, and the check box in multi-select mode. Every row is as
// high as the fonts make it, so the list lays out 20,000 rows without asking each one.
class TBrowseListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ImageOffset = 36;
    static constexpr int TextMargin = 9;
    static constexpr int EditMargin = 40;

    explicit TBrowseListDelegate(QObject* AParent = nullptr);

    void SetFonts(const QFont& AFirstColumn, const QFont& ABody);
    void SetImagesShown(bool AShown) { m_images = AShown; }
    void SetEditMode(bool AOn) { m_editMode = AOn; }
    // Width of a row: the whole content, so the rows scroll sideways with it.
    void SetRowWidth(int AWidth) { m_rowWidth = AWidth; }
    // Where the texts start: the same margin as the captions above the list.
    [[nodiscard]] int TextLeft() const;
    [[nodiscard]] int RowHeight() const;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    bool editorEvent(QEvent* AEvent, QAbstractItemModel* AModel, const QStyleOptionViewItem& AOption,
                     const QModelIndex& AIndex) override;

private:
    QFont m_first, m_body;
    int m_firstHeight = 0, m_bodyHeight = 0, m_firstAscent = 0, m_bodyAscent = 0;
    bool m_images = false, m_editMode = false;
    int m_rowWidth = 0;
};
