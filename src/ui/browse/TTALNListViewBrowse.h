#pragma once

#include "browse/TBrowseTable.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TBrowseListParts;

// Alignment of the detail columns; alDefault puts numbers right and everything else left.
enum class TBrColumnsAlign { alLeft, alCenter, alRight, alDefault };

// The record the list view keeps for one detail column.
struct TLVFieldsH
{
    int Index = 0;          // field index in the data
    double MaxWidth = 0;    // pixels of the longest value (or caption)
    double MaxWidthSp = 0;  // the same with a character of space on each side
    double Width = 0;       // pixels of the shown width
    double WidthSp = 0;     // the same with a character of space on each side
    double Position = 0;    // left edge in the content, pixels
    int MaxChars = 0;       // characters of the longest value (or caption)
    int Chars = 0;          // characters shown
    Qt::Alignment Align = Qt::AlignLeft;
    bool Reduced = false;   // values were cut to Chars
    QString DBName;         // field name, for sorting
    int Sort = 0;           // 0 none, 1 ascending, 2 descending
};

// One entry of the sort list: entry 0 the first column, then one per detail column.
struct TSortData
{
    QString DisplayName;
    QString FieldName;
    int SortType = 0; // 0 none, 1 ascending, 2 descending
};

// The browse list: one row per record with the first column's value in bold and every other column on one
// monospaced detail line, aligned under column captions drawn above the list. Wide tables scroll sideways; the
// list sorts locally from its title line and captions, filters as the user types, switches to multi-select with
// check boxes, zooms by pinch or Ctrl+wheel, and reports row taps. A model and a delegate over its own table, so
// a list of 20,000 records fills and paints in one frame.
class TTALNListViewBrowse final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RenderType = 2;

    explicit TTALNListViewBrowse(const QString& AName, QWidget* AParent = nullptr);
    ~TTALNListViewBrowse() override;

    // ---- Published properties ---------------------------------------------------------------------------------
    [[nodiscard]] bool BrHeaderVisible() const { return m_headerVisible; }
    void SetBrHeaderVisible(bool AVisible);
    [[nodiscard]] bool BrDetailSearchVisible() const { return m_searchVisible; }
    void SetBrDetailSearchVisible(bool AVisible);
    [[nodiscard]] double BrMaxColumnWidth() const { return m_maxColumnWidth; }
    void SetBrMaxColumnWidth(double APixels);
    [[nodiscard]] bool BrIncludeColsHeaderWidth() const { return m_includeHeaderWidth; }
    void SetBrIncludeColsHeaderWidth(bool AInclude);
    [[nodiscard]] TBrColumnsAlign BrColumnsAlign() const { return m_columnsAlign; }
    void SetBrColumnsAlign(TBrColumnsAlign AAlign);
    [[nodiscard]] const QFont& FontHeader() const { return m_fontHeader; }
    [[nodiscard]] const QFont& FontFirstColumn() const { return m_fontFirstColumn; }
    [[nodiscard]] const QFont& FontBody() const { return m_fontBody; }
    void SetFontHeader(const QFont& AFont);
    void SetFontFirstColumn(const QFont& AFont);
    void SetFontBody(const QFont& AFont);
    [[nodiscard]] bool FontMonospaceDefaults() const { return m_monospaceDefaults; }
    void SetFontMonospaceDefaults(bool AOn) { m_monospaceDefaults = AOn; }
    [[nodiscard]] QString SearchText() const;
    void SetSearchText(const QString& AText);
    [[nodiscard]] bool EditMode() const { return m_editMode; }
    void SetEditMode(bool AOn);
    // Images rows may show: IconPDFIndex names the one for PDF values.
    void SetImageList(const std::vector<QPixmap>& AImages);
    [[nodiscard]] int IconPDFIndex() const { return m_iconPdfIndex; }
    void SetIconPDFIndex(int AIndex);

    // The row filter, given a row's main text and the search text, both lower-cased by the locale's rules:
    // whether the row stays. Without one, the list keeps a row whose main text contains the search text trimmed
    // of leading and trailing blanks.
    using TFilter = std::function<bool(const QString& AMainTextLower, const QString& ASearchLower)>;
    void SetOnFilter(TFilter AFilter);

    // ---- Data ---------------------------------------------------------------------------------------------------
    // Shows a dataset: the own table becomes it (shared, not copied) in its received order; remembers the title and
    // the preselect text; renders with no sort; keeps the multi-select mode.
    void SetDataSet(std::shared_ptr<const ResultTable> ADataSet, const QString& ALabelBrowseText,
                    const QString& APreselectText);
    [[nodiscard]] const TBrowseTable& MemTable() const { return m_table; }
    [[nodiscard]] const QString& LabelBrowseText() const { return m_title; }
    [[nodiscard]] const QString& PreselectText() const { return m_preselect; }

    // Columns as the last render found them.
    [[nodiscard]] int FirstColumn() const { return m_firstColumn; }
    [[nodiscard]] int ImageColumn() const { return m_imageColumn; }
    [[nodiscard]] const std::vector<TLVFieldsH>& Fields() const { return m_fields; }
    [[nodiscard]] const std::vector<TSortData>& SortList() const { return m_sortList; }
    [[nodiscard]] int FirstColumnSort() const { return m_firstColumnSort; }
    // Pixel width of "X" in the body font, and the characters a column may show.
    [[nodiscard]] double CharWidth() const { return m_charWidth; }
    [[nodiscard]] int MaxChars() const { return m_maxChars; }
    // Sum of the detail columns' widths with their spaces, rounded up.
    [[nodiscard]] int ContentWidth() const { return m_contentWidth; }

    // The texts of a record's row.
    [[nodiscard]] QString MainText(int ARecNo) const;
    [[nodiscard]] QString DetailText(int ARecNo) const;

    // Rows shown after the search, in order, as record numbers.
    [[nodiscard]] int VisibleRowCount() const;
    [[nodiscard]] int VisibleRecNo(int AVisibleRow) const;
    // Multi-select: the checked records in list order, and checking one.
    [[nodiscard]] std::vector<int> CheckedRecNos() const;
    void SetChecked(int ARecNo, bool AChecked);
    void UncheckAll();
    // The record of the selected row, or 0.
    [[nodiscard]] int SelectedRecNo() const;
    void ClearSelection();

    // ---- Sorting and zoom ------------------------------------------------------------------------------------------
    // Cycles the first column's sort (none, ascending, descending), as a tap on the title line does.
    void CycleFirstColumnSort();
    // Cycles the sort of detail column ADetailColumn (an index into Fields()), as a tap on its caption does.
    void CycleColumnSort(int ADetailColumn);
    [[nodiscard]] double Zoom() const { return m_zoom; }
    void SetZoom(double AFactor);
    // Back to scale 1.
    void ResetZOOM();

    // ---- Controls, for tests and the screens ------------------------------------------------------------------
    [[nodiscard]] TBrowseListParts& Parts() const { return *m_parts; }

Q_SIGNALS:
    // A row was tapped (not in multi-select mode and not just after scrolling sideways, zooming or filling).
    void LVItemClick(int ARecNo);
    // The checked rows changed.
    void Change();
    void EditModeChange(bool AEditMode);
    void SearchChange(const QString& AText);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The render: with AMeasure the columns are measured over every record (new data); a new order only moves the
    // rows and the sort marks, since the widths do not depend on it.
    void render(bool AMeasure = true);
    void applySort();
    // Pixel widths, captions, fonts and row width from the measured characters and the current zoom.
    void applyMetrics();
    void placeCaptions();
    void rowTapped(const QModelIndex& AIndex);
    void pinchStep(qreal AFactor, bool AFinished);
    // The zoom kept within its bounds: the content never shrinks below the width, nor zooms past a third of it.
    [[nodiscard]] double boundedZoom(double AZoom, bool AGestureEnd, bool* AFilled = nullptr) const;
    void noteTime();
    [[nodiscard]] bool tapAllowed() const;
    [[nodiscard]] QFont zoomed(const QFont& AFont) const;

    std::unique_ptr<TBrowseListParts> m_parts;
    TBrowseTable m_table;
    QString m_title, m_preselect;
    std::vector<TLVFieldsH> m_fields;
    std::vector<TSortData> m_sortList;
    int m_firstColumn = -1, m_imageColumn = -1, m_firstColumnSort = 0;
    double m_charWidth = 0;
    int m_maxChars = 0, m_contentWidth = 0;
    bool m_headerVisible = false, m_searchVisible = true, m_includeHeaderWidth = true, m_monospaceDefaults = true;
    bool m_editMode = false;
    double m_maxColumnWidth = 200;
    TBrColumnsAlign m_columnsAlign = TBrColumnsAlign::alLeft;
    QFont m_fontHeader, m_fontFirstColumn, m_fontBody;
    std::vector<QPixmap> m_images;
    int m_iconPdfIndex = -1;
    TFilter m_filter;
    double m_zoom = 1.0;
    int m_sortedDetail = -1; // the detail column sorted, or -1
    int m_fieldsSort = 0;    // its direction: 1 ascending, 2 descending
    int m_rowWidth = 0;
    qint64 m_lastNoteMs = -1000000;
};
