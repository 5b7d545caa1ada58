#pragma once

#include "browse/TBrowseTable.h"
#include "browse/TTALNListViewBrowse.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>

#include <vector>

// The rows of the browse list over the list's own table: one row per record that the search keeps, in the
// table's current order. A row's main text is kept for every record (the search reads it); its detail line and
// thumbnail are made when the row is painted and kept for the rows seen last.
class TBrowseListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DetailRole = Qt::UserRole + 1, // QString, the aligned detail line
        RecNoRole,                     // int, the record number (1-based, current order)
        ThumbnailRole,                 // QPixmap 40 × 40, or null
    };
    static constexpr int ThumbnailSide = 40;

    explicit TBrowseListModel(QObject* AParent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& AParent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& AIndex, int ARole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

    // A new render: the table, its columns as measured, and the characters a column may show. Every record shows.
    void Reset(const TBrowseTable* ATable, int AFirstColumn, int AImageColumn, std::vector<TLVFieldsH> AFields,
               int AMaxChars);
    // The table's order changed: the rows follow it, and the search is cleared.
    void Reorder();
    // Keeps the rows that AFilter keeps for ASearch (all of them for an empty search without a filter).
    void Filter(const QString& ASearch, const TTALNListViewBrowse::TFilter& AFilter);
    // The images rows may show and the one for PDF values.
    void SetImages(const std::vector<QPixmap>* AImages, int APdfIndex);

    [[nodiscard]] QString MainText(int ARecNo) const;
    [[nodiscard]] QString DetailText(int ARecNo) const;
    [[nodiscard]] int RecNoAt(int ARow) const;
    [[nodiscard]] int RowOfRecNo(int ARecNo) const;

    void SetEditMode(bool AOn);
    [[nodiscard]] bool EditMode() const { return m_editMode; }
    [[nodiscard]] std::vector<int> CheckedRecNos() const;
    void SetChecked(int ARecNo, bool AChecked);
    void UncheckAll();

    // Bytes the rows hold besides the shared table.
    [[nodiscard]] std::size_t memoryUsage() const;

Q_SIGNALS:
    void checkedChanged();

private:
    [[nodiscard]] const QString& lowerMainText(int ADataRow) const;
    [[nodiscard]] QPixmap thumbnail(int ADataRow) const;
    void applyFilter();

    const TBrowseTable* m_table = nullptr;
    int m_firstColumn = -1, m_imageColumn = -1, m_maxChars = 1;
    std::vector<TLVFieldsH> m_fields;
    std::vector<QString> m_main;               // by data row
    mutable std::vector<QString> m_mainLower;  // by data row, made on the first search
    std::vector<int> m_visible;                // record numbers of the rows shown
    std::vector<char> m_checked;               // by data row
    QString m_search;
    TTALNListViewBrowse::TFilter m_filter;
    bool m_editMode = false;
    const std::vector<QPixmap>* m_images = nullptr;
    int m_pdfIndex = -1;
    mutable QCache<int, QString> m_details{600};
    mutable QCache<int, QPixmap> m_thumbnails{300};
};
