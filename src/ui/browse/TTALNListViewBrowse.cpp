/*
 * Shows a browse result table as a list of rows. Each row has the first column in bold and a
 * detail line of the other columns in fixed-width fonts. render measures the columns in
 * characters. applyMetrics turns those characters into pixels for the current zoom, and
 * placeCaptions places the caption labels to match. Sorting reorders the own table and then
 * re-renders without measuring again. Taps go through a tap guard: scrolling sideways, zooming and
 * new data each record the time, and a tap within 333 ms of that is ignored.
 */
#include "browse/TTALNListViewBrowse.h"

#include "browse/BrowseColumns.h"
#include "browse/TBrowseListDelegate.h"
#include "browse/TBrowseListModel.h"
#include "browse/TBrowseListParts.h"

#include <QCollator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QScrollBar>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace BrowseColumns;

namespace {

const QColor Brand = QColor::fromRgba(0xFF0083B3);
constexpr int TapGuardMs = 333;
constexpr int LineHeight = 18;
constexpr double MinZoom = 0.5;
constexpr double MaxZoom = 4.0;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The monospaced face of the body font; where "Courier New" is not installed, the system's fixed font.
QFont monospaced(QFont font)
{
    font.setFamily(u"Courier New"_s);
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch())
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return font;
}

// A steady clock, so changes to the wall clock cannot open or close the tap guard.
qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sort code 1 gives an up triangle, 2 a down triangle, and any other value no mark.
QString sortMark(int sort)
{
    return sort == 1 ? u"\u25B2"_s : sort == 2 ? u"\u25BC"_s : QString();
}

QString captionOf(const ResultField& field)
{
    return field.displayLabel.isEmpty() ? field.name : field.displayLabel;
}

} // namespace

TTALNListViewBrowse::TTALNListViewBrowse(const QString& AName, QWidget* AParent)
    : QWidget(AParent)
    , m_parts(std::make_unique<TBrowseListParts>(*this))
    , m_fontHeader(pixelFont(15))
    , m_fontFirstColumn(pixelFont(14, true))
    , m_fontBody(pixelFont(11))
{
    setObjectName(AName);
    resize(300, 400);
    TBrowseListParts& p = *m_parts;
    // The model holds a pointer to m_images itself, not a copy. So SetImageList and
    // SetIconPDFIndex hand the pointer to the model again after changing them.
    p.Model->SetImages(&m_images, m_iconPdfIndex);
    connect(p.SearchBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_parts->Model->Filter(text, m_filter);
        Q_EMIT SearchChange(text);
    });
    // Tapping the title line cycles the first column's sort. Each caption label is connected to
    // its own column in placeCaptions.
    connect(p.TitleLine, &TBrowseCaptionLabel::tapped, this, &TTALNListViewBrowse::CycleFirstColumnSort);
    connect(p.Rows, &QListView::clicked, this, &TTALNListViewBrowse::rowTapped);
    connect(p.Rows, &TBrowseRowsView::enterPressed, this, &TTALNListViewBrowse::rowTapped);
    connect(p.Rows, &TBrowseRowsView::pinched, this, &TTALNListViewBrowse::pinchStep);
    // Each wheel step scales the zoom by 1.1, so 3 steps give about 1.331 and −2 about 0.826. The
    // step counts as a finished gesture, so zooming out fills the width again at once.
    connect(p.Rows, &TBrowseRowsView::zoomStepped, this, [this](int steps) { pinchStep(std::pow(1.1, steps), true); });
    // Scrolling sideways starts the tap guard, so a swipe that ends on a row does not count as a
    // tap.
    connect(p.Rows->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { noteTime(); });
    connect(p.Model, &TBrowseListModel::checkedChanged, this, &TTALNListViewBrowse::Change);
    // The first render runs with no data set yet, so the parts start out laid out.
    render();
}

TTALNListViewBrowse::~TTALNListViewBrowse() = default;

// ---- Properties --------------------------------------------------------------------------------------------------

void TTALNListViewBrowse::SetBrHeaderVisible(bool AVisible)
{
    m_headerVisible = AVisible;
    m_parts->NameHeader->setVisible(AVisible);
}

void TTALNListViewBrowse::SetBrDetailSearchVisible(bool AVisible)
{
    m_searchVisible = AVisible;
    // The search box stays hidden in multi-select mode whatever this property says. SetEditMode
    // restores it on leaving that mode.
    m_parts->SearchBox->setVisible(AVisible && !m_editMode);
}

void TTALNListViewBrowse::SetBrMaxColumnWidth(double APixels)
{
    // Like the other width, alignment and font setters, this only stores the value. It takes
    // effect at the next render or applyMetrics.
    m_maxColumnWidth = APixels;
}

void TTALNListViewBrowse::SetBrIncludeColsHeaderWidth(bool AInclude)
{
    m_includeHeaderWidth = AInclude;
}

void TTALNListViewBrowse::SetBrColumnsAlign(TBrColumnsAlign AAlign)
{
    m_columnsAlign = AAlign;
}

void TTALNListViewBrowse::SetFontHeader(const QFont& AFont)
{
    m_fontHeader = AFont;
}

void TTALNListViewBrowse::SetFontFirstColumn(const QFont& AFont)
{
    m_fontFirstColumn = AFont;
}

void TTALNListViewBrowse::SetFontBody(const QFont& AFont)
{
    m_fontBody = AFont;
}

void TTALNListViewBrowse::SetImageList(const std::vector<QPixmap>& AImages)
{
    m_images = AImages;
    m_parts->Model->SetImages(&m_images, m_iconPdfIndex);
}

void TTALNListViewBrowse::SetIconPDFIndex(int AIndex)
{
    m_iconPdfIndex = AIndex;
    m_parts->Model->SetImages(&m_images, m_iconPdfIndex);
}

QString TTALNListViewBrowse::SearchText() const
{
    return m_parts->SearchBox->text();
}

void TTALNListViewBrowse::SetSearchText(const QString& AText)
{
    m_parts->SearchBox->setText(AText);
}

void TTALNListViewBrowse::SetOnFilter(TFilter AFilter)
{
    m_filter = std::move(AFilter);
    // The new filter is applied at once to the current search text. Without this call it would
    // only take effect at the next keystroke.
    m_parts->Model->Filter(SearchText(), m_filter);
}

void TTALNListViewBrowse::SetEditMode(bool AOn)
{
    // Setting the same mode again changes nothing and emits no signal.
    if (m_editMode == AOn)
        return;
    m_editMode = AOn;
    m_parts->Model->SetEditMode(AOn);
    m_parts->Delegate->SetEditMode(AOn);
    m_parts->SearchBox->setVisible(m_searchVisible && !AOn);
    // Leaving multi-select mode drops every check, so the next session of checking starts empty.
    if (!AOn)
        m_parts->Model->UncheckAll();
    applyMetrics(); // the margins follow the mode
    m_parts->Rows->viewport()->update();
    Q_EMIT EditModeChange(AOn);
}

// ---- Data ----------------------------------------------------------------------------------------------------------

void TTALNListViewBrowse::SetDataSet(std::shared_ptr<const ResultTable> ADataSet, const QString& ALabelBrowseText,
                                     const QString& APreselectText)
{
    m_table = TBrowseTable(std::move(ADataSet));
    m_title = ALabelBrowseText;
    m_preselect = APreselectText;
    m_firstColumnSort = 0;
    m_sortedDetail = -1;
    // Taps are ignored for 333 ms after new data arrives, so a tap meant for the old rows does not
    // open a record of the new ones.
    noteTime();
    render();
}

void TTALNListViewBrowse::render(bool AMeasure)
{
    TBrowseListParts& p = *m_parts;
    p.Rows->scrollToTop();
    {
        // The search is cleared with its signals blocked. So neither the filter lambda nor
        // SearchChange runs for this clear.
        const QSignalBlocker quiet(p.SearchBox);
        p.SearchBox->clear();
    }
    const ResultTable& data = m_table.Data();
    if (AMeasure) {
        // With monospaced defaults on, the stored body font itself is replaced by its fixed-width
        // face. Later renders keep that face too.
        if (m_monospaceDefaults)
            m_fontBody = monospaced(m_fontBody);
        const QFont body = zoomed(m_fontBody);
        m_charWidth = QFontMetricsF(body).horizontalAdvance(u'X');
        // The column limit is scaled by the zoom before it is turned into characters. That way the
        // character count matches what the same pixel limit would hold at scale 1.
        m_maxChars = MaxCharsFor(m_maxColumnWidth * m_zoom, m_charWidth);
        const Layout columns = FindColumns(data);
        m_firstColumn = columns.FirstColumn;
        m_imageColumn = columns.ImageColumn;
        // Only the detail column in m_sortedDetail gets a sort direction. Every other column is
        // measured with 0.
        m_fields = Measure(data, columns.DetailColumns, m_charWidth, m_maxChars, m_includeHeaderWidth,
                           m_columnsAlign, m_sortedDetail, m_sortedDetail >= 0 ? m_fieldsSort : 0);
        m_contentWidth = BrowseColumns::ContentWidth(m_fields);
    } else {
        // Without a new measure, only the sort marks change. The widths stay, since they do not
        // depend on the row order.
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i].Sort = int(i) == m_sortedDetail ? m_fieldsSort : 0;
    }

    p.NameHeader->setText(u"%1 (%2)"_s.arg(m_title).arg(m_table.RecordCount()));
    p.PreselectLine->setText(u"Předvýběr: %1"_s.arg(m_preselect));
    p.PreselectLine->setVisible(!m_preselect.isEmpty());

    p.Delegate->SetImagesShown(m_imageColumn >= 0);
    if (AMeasure)
        p.Model->Reset(&m_table, m_firstColumn, m_imageColumn, m_fields, m_maxChars);
    else
        p.Model->Reorder();
    // m_charWidth was just set from the same zoomed font, so applyMetrics keeps the widths that
    // Measure produced and only lays things out.
    applyMetrics();

    // The sort list is rebuilt every time. Entry 0 is the first column when there is one, then the
    // detail columns in Fields() order.
    m_sortList.clear();
    if (m_firstColumn >= 0)
        m_sortList.push_back({captionOf(data.field(m_firstColumn)), data.field(m_firstColumn).name, m_firstColumnSort});
    for (const TLVFieldsH& h : m_fields)
        m_sortList.push_back({captionOf(data.field(h.Index)), h.DBName, h.Sort});
}

void TTALNListViewBrowse::applyMetrics()
{
    TBrowseListParts& p = *m_parts;
    const QFont header = zoomed(m_fontHeader), first = zoomed(m_fontFirstColumn), body = zoomed(m_fontBody);
    p.NameHeader->setFont(header);
    p.PreselectLine->setFont(header);
    const double charWidth = QFontMetricsF(body).horizontalAdvance(u'X');
    // The widths are recomputed only when a character's pixel width has changed, that is, after a
    // zoom or a font change. For example, with Chars 10, MaxChars 12 and a width of 7: Width 70,
    // WidthSp 84, MaxWidth 84, MaxWidthSp 98. The next column then starts 84 pixels to the right.
    if (charWidth > 0 && std::abs(charWidth - m_charWidth) > 1e-9) {
        // A zoom changes the pixels of a character, not the characters of a column.
        double position = 0;
        for (TLVFieldsH& h : m_fields) {
            h.MaxWidth = h.MaxChars * charWidth;
            h.MaxWidthSp = h.MaxWidth + 2 * charWidth;
            h.Width = h.Chars * charWidth;
            h.WidthSp = h.Width + 2 * charWidth;
            h.Position = position;
            position += h.WidthSp;
        }
        m_charWidth = charWidth;
        m_contentWidth = BrowseColumns::ContentWidth(m_fields);
    }
    p.Delegate->SetFonts(first, body);
    // The row is as wide as the text inset plus the content plus 30 pixels. boundedZoom treats
    // this width, divided by the zoom, as the content's width at scale 1.
    m_rowWidth = p.Delegate->TextLeft() + m_contentWidth + 30;
    p.Delegate->SetRowWidth(m_rowWidth);
    placeCaptions();
    p.Rows->doItemsLayout();
}

void TTALNListViewBrowse::placeCaptions()
{
    TBrowseListParts& p = *m_parts;
    const QFont first = zoomed(m_fontFirstColumn), body = zoomed(m_fontBody);
    const int left = p.Delegate->TextLeft();
    const int viewportWidth = p.Rows->viewport()->width();
    // The caption strip is at least as wide as the view, so a narrow table's strip still spans the
    // whole width.
    const int stripWidth = std::max(viewportWidth, m_rowWidth);
    const int line = std::max(LineHeight, QFontMetrics(body).height() + 2);
    p.CaptionViewport->setFixedHeight(2 * line);
    // The strip is moved left by the horizontal scroll value, so the captions scroll with the
    // rows.
    p.CaptionStrip->setGeometry(-p.Rows->horizontalScrollBar()->value(), 0, stripWidth, 2 * line);

    const ResultTable& data = m_table.Data();
    p.TitleLine->setFont(first);
    p.TitleLine->setStyleSheet(u"color: #0083B3;"_s);
    p.TitleLine->setText(m_firstColumn >= 0 ? sortMark(m_firstColumnSort) + captionOf(data.field(m_firstColumn))
                                            : QString());
    p.TitleLine->setGeometry(left, 0, std::max(0, stripWidth - left - 9), line);

    // Caption labels are reused by position. Only the extra ones are deleted, and missing ones are
    // added at the end. So the column index captured in each label's tap handler stays correct.
    while (p.Captions.size() > m_fields.size()) {
        delete p.Captions.back();
        p.Captions.pop_back();
    }
    while (p.Captions.size() < m_fields.size()) {
        auto* label = new TBrowseCaptionLabel(p.CaptionStrip);
        label->setObjectName(u"BrowseCaption"_s + QString::number(p.Captions.size()));
        label->setCursor(Qt::PointingHandCursor);
        label->setWordWrap(false);
        const int column = int(p.Captions.size());
        connect(label, &TBrowseCaptionLabel::tapped, this, [this, column] { CycleColumnSort(column); });
        p.Captions.push_back(label);
    }
    const QFontMetricsF metrics(body);
    // A margin of one character on each side matches the two characters that WidthSp adds to
    // Width.
    const int margin = int(std::round(m_charWidth));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TLVFieldsH& h = m_fields[i];
        TBrowseCaptionLabel* label = p.Captions[i];
        label->setFont(body);
        label->setStyleSheet(u"color: #0083B3;"_s);
        label->setContentsMargins(margin, 0, margin, 0);
        label->setAlignment(h.Align | Qt::AlignVCenter);
        // The mark goes before the caption before it is fitted, so a sorted caption may lose its last letters.
        label->setText(FitCaption(sortMark(h.Sort) + captionOf(data.field(h.Index)), h.Width, metrics));
        // Captions sit on the second line, at the same offset as their column's values on the
        // detail line.
        label->setGeometry(left + int(std::round(h.Position)), line, int(std::ceil(h.WidthSp)), line);
        label->show();
    }
}

QString TTALNListViewBrowse::MainText(int ARecNo) const
{
    return m_parts->Model->MainText(ARecNo);
}

QString TTALNListViewBrowse::DetailText(int ARecNo) const
{
    return m_parts->Model->DetailText(ARecNo);
}

int TTALNListViewBrowse::VisibleRowCount() const
{
    return m_parts->Model->rowCount();
}

int TTALNListViewBrowse::VisibleRecNo(int AVisibleRow) const
{
    return m_parts->Model->RecNoAt(AVisibleRow);
}

std::vector<int> TTALNListViewBrowse::CheckedRecNos() const
{
    return m_parts->Model->CheckedRecNos();
}

void TTALNListViewBrowse::SetChecked(int ARecNo, bool AChecked)
{
    m_parts->Model->SetChecked(ARecNo, AChecked);
}

void TTALNListViewBrowse::UncheckAll()
{
    m_parts->Model->UncheckAll();
}

int TTALNListViewBrowse::SelectedRecNo() const
{
    const QModelIndex current = m_parts->Rows->currentIndex();
    // The current index alone is not enough: it can stay set after the selection is cleared. So it
    // also has to be selected.
    return current.isValid() && m_parts->Rows->selectionModel()->isSelected(current)
               ? current.data(TBrowseListModel::RecNoRole).toInt()
               : 0;
}

void TTALNListViewBrowse::ClearSelection()
{
    m_parts->Rows->clearSelection();
}

// ---- Sorting ---------------------------------------------------------------------------------------------------------

void TTALNListViewBrowse::CycleFirstColumnSort()
{
    if (m_firstColumn < 0)
        return;
    // The sort goes none → ascending → descending → none. Sorting by the first column clears any
    // detail column's sort, because only one column is sorted at a time.
    m_firstColumnSort = (m_firstColumnSort + 1) % 3;
    m_sortedDetail = -1;
    applySort();
}

void TTALNListViewBrowse::CycleColumnSort(int ADetailColumn)
{
    if (ADetailColumn < 0 || ADetailColumn >= int(m_fields.size()))
        return;
    // The next direction comes from the field's own Sort value. For example, a column at 2
    // (descending) goes to 0: nothing is sorted and the table returns to its received order.
    const int next = (m_fields[std::size_t(ADetailColumn)].Sort + 1) % 3;
    m_firstColumnSort = 0;
    m_sortedDetail = next == 0 ? -1 : ADetailColumn;
    m_fieldsSort = next;
    applySort();
}

void TTALNListViewBrowse::applySort()
{
    const QCollator collator;
    // At most one of the two sorts is set, since each Cycle method clears the other. Code 1 means
    // ascending.
    if (m_firstColumnSort != 0)
        m_table.SortBy(m_firstColumn, m_firstColumnSort == 1, collator);
    else if (m_sortedDetail >= 0)
        m_table.SortBy(m_fields[std::size_t(m_sortedDetail)].Index, m_fieldsSort == 1, collator);
    else
        m_table.ResetOrder();
    render(false);
}

// ---- Taps, zoom and the tap guard -----------------------------------------------------------------------------------

void TTALNListViewBrowse::rowTapped(const QModelIndex& AIndex)
{
    const int recNo = AIndex.data(TBrowseListModel::RecNoRole).toInt();
    // Indexes without a record number greater than 0 are ignored.
    if (recNo <= 0)
        return;
    if (m_editMode) {
        // In multi-select mode a tap flips the row's check. It never emits LVItemClick, whatever
        // the tap guard says.
        SetChecked(recNo, AIndex.data(Qt::CheckStateRole).toInt() != Qt::Checked);
        return;
    }
    if (tapAllowed())
        Q_EMIT LVItemClick(recNo);
}

void TTALNListViewBrowse::noteTime()
{
    m_lastNoteMs = nowMs();
}

bool TTALNListViewBrowse::tapAllowed() const
{
    // The start value of m_lastNoteMs lies far in the past, so the first tap after creation is
    // allowed.
    return nowMs() - m_lastNoteMs > TapGuardMs && !m_editMode;
}

QFont TTALNListViewBrowse::zoomed(const QFont& AFont) const
{
    QFont font = AFont;
    // Fonts sized in pixels are scaled to whole pixels, never below 1. For example, 11 px at zoom
    // 1.5 gives 16.5, rounded to 17. Fonts sized in points are scaled exactly.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_zoom))));
    else
        font.setPointSizeF(font.pointSizeF() * m_zoom);
    return font;
}

double TTALNListViewBrowse::boundedZoom(double AZoom, bool AGestureEnd, bool* AFilled) const
{
    if (AFilled)
        *AFilled = false;
    double zoom = std::clamp(AZoom, MinZoom, MaxZoom);
    const double width = m_parts->Rows->viewport()->width();
    // When no row width has been computed yet (0), or the view has no width, only the 0.5–4 clamp
    // applies.
    const double content = m_rowWidth / m_zoom; // the content's width at scale 1
    if (width > 0 && content > 0) {
        // Never less than a third of the content in view.
        if (content * zoom > 3 * width)
            zoom = std::max(MinZoom, 3 * width / content);
        // Zoomed out beyond the content, it fills the width again once the fingers let go.
        if (AGestureEnd && content * zoom < width && m_contentWidth > 0) {
            zoom = std::min(MaxZoom, width / content);
            if (AFilled)
                *AFilled = true;
        }
    }
    return zoom;
}

void TTALNListViewBrowse::pinchStep(qreal AFactor, bool AFinished)
{
    // The time is noted first, so the tap guard covers the whole gesture, including its last step.
    noteTime();
    bool filled = false;
    SetZoom(boundedZoom(m_zoom * AFactor, AFinished, &filled));
    // Font sizes are whole pixels, so a zoom that should just fill the width may overshoot it by a pixel or two.
    const int width = m_parts->Rows->viewport()->width();
    // Each SetZoom call recomputes m_rowWidth through applyMetrics. At most 8 shrinks of 2% each
    // are tried, about 15% in all.
    for (int i = 0; i < 8 && filled && m_rowWidth > width; ++i)
        SetZoom(m_zoom * 0.98);
}

void TTALNListViewBrowse::SetZoom(double AFactor)
{
    const double zoom = std::clamp(AFactor, MinZoom, MaxZoom);
    // Changes under 1e-6 are ignored, so repeated calls with the same value do not lay the list
    // out again.
    if (std::abs(zoom - m_zoom) < 1e-6)
        return;
    m_zoom = zoom;
    applyMetrics();
}

void TTALNListViewBrowse::ResetZOOM()
{
    SetZoom(1.0);
}

void TTALNListViewBrowse::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Only the captions are placed again. The strip's width and the title line's width depend on
    // the view's width.
    placeCaptions(); // the content fills a wider view, or scrolls in a narrower one
}
