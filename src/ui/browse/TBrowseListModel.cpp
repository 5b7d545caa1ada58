/*
 * Exposes one list row per visible record, mapping each view row through m_visible to a 1-based
 * record number and through the table's RowOf to a data row. Reset rebuilds the main texts for all
 * data rows and shows every record, and Filter and Reorder rebuild only m_visible. The lower-cased
 * texts used by searching are built lazily on the first filter pass. Detail lines (keyed by record
 * number) and thumbnails (keyed by data row) are built on demand and held in bounded caches. Check
 * states live per data row, so ticks survive filtering and reordering, and they are only reported
 * while edit mode is on.
 */
#include "browse/TBrowseListModel.h"

#include "browse/BrowseColumns.h"
#include "protocol/DisplayText.h"

#include <QHash>
#include <QImage>
#include <QLocale>

#include <numeric>

using namespace BrowseColumns;

TBrowseListModel::TBrowseListModel(QObject* AParent) : QAbstractListModel(AParent) {}

int TBrowseListModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(m_visible.size());
}

QVariant TBrowseListModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.row() >= int(m_visible.size()))
        return {};
    // The view row is turned into a record number, and data() resolves it to a data row through
    // the table for each role that needs one.
    const int recNo = m_visible[std::size_t(AIndex.row())];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return MainText(recNo);
    case DetailRole:
    case Qt::AccessibleDescriptionRole:
        return DetailText(recNo);
    case RecNoRole:
        return recNo;
    case ThumbnailRole:
        return m_imageColumn >= 0 ? thumbnail(m_table->RowOf(recNo)) : QPixmap();
    case Qt::CheckStateRole:
        // Outside edit mode no check state is returned, so the delegate shows no ticks and the
        // view offers no check boxes.
        if (!m_editMode)
            return {};
        return m_checked[std::size_t(m_table->RowOf(recNo))] ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool TBrowseListModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole)
{
    if (!AIndex.isValid() || ARole != Qt::CheckStateRole || !m_editMode)
        return false;
    // The view row is mapped to its record number first, because SetChecked stores ticks by data
    // row and reports them by visible row.
    SetChecked(m_visible[std::size_t(AIndex.row())], AValue.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TBrowseListModel::flags(const QModelIndex& AIndex) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(AIndex);
    if (m_editMode)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TBrowseListModel::Reset(const TBrowseTable* ATable, int AFirstColumn, int AImageColumn,
                             std::vector<TLVFieldsH> AFields, int AMaxChars)
{
    beginResetModel();
    m_table = ATable;
    m_firstColumn = AFirstColumn;
    m_imageColumn = AImageColumn;
    m_fields = std::move(AFields);
    m_maxChars = AMaxChars;
    m_details.clear();
    m_thumbnails.clear();
    m_search.clear();
    const ResultTable& data = m_table->Data();
    const int rows = data.RecordCount();
    // Main texts are built for every data row up front, because the search has to read all of them
    // and not only the painted ones.
    m_main.assign(std::size_t(rows), QString());
    if (m_firstColumn >= 0) {
        const QLocale locale;
        const bool text = IsTextKind(data.field(m_firstColumn).dataType);
        for (int row = 0; row < rows; ++row) {
            QString value = data.PlainText(row, m_firstColumn);
            // Text columns keep their raw value except the literal True and False, which go
            // through the display formatting like non-text kinds such as numbers and dates.
            if (!text || value == u"True" || value == u"False")
                value = BrowseDisplayText(data, row, m_firstColumn, locale);
            if (value.contains(u'\r') || value.contains(u'\n'))
                value = OneLine(std::move(value));
            m_main[std::size_t(row)] = std::move(value);
        }
    }
    // Clearing the lower-cased copies makes the next search rebuild them from the new main texts.
    m_mainLower.clear();
    if (m_checked.size() != std::size_t(rows))
        m_checked.assign(std::size_t(rows), 0);
    else
        std::fill(m_checked.begin(), m_checked.end(), 0);
    // Every record shows after a reset, as record numbers 1..N in the table's order.
    m_visible.resize(std::size_t(m_table->RecordCount()));
    std::iota(m_visible.begin(), m_visible.end(), 1);
    endResetModel();
}

void TBrowseListModel::Reorder()
{
    beginResetModel();
    // Thumbnails are keyed by data row, which reordering does not change, so they are kept.
    m_details.clear(); // keyed by record number, which the order changes
    m_search.clear();
    applyFilter();
    endResetModel();
}

void TBrowseListModel::Filter(const QString& ASearch, const TTALNListViewBrowse::TFilter& AFilter)
{
    beginResetModel();
    m_search = ASearch;
    m_filter = AFilter;
    applyFilter();
    endResetModel();
}

void TBrowseListModel::applyFilter()
{
    m_visible.clear();
    const int records = m_table ? m_table->RecordCount() : 0;
    const QLocale locale;
    // Only the plain substring search trims the text. With a filter set, the lower-cased search
    // goes to the filter as typed, spaces included.
    const QString search = m_filter ? locale.toLower(m_search) : locale.toLower(m_search.trimmed());
    if (!m_filter && search.isEmpty()) {
        m_visible.resize(std::size_t(records));
        // An empty plain search skips the scan and shows all records in order.
        std::iota(m_visible.begin(), m_visible.end(), 1);
        return;
    }
    m_visible.reserve(std::size_t(records));
    for (int recNo = 1; recNo <= records; ++recNo) {
        // Each record's lower-cased text is read by data row, so the match follows the record
        // whatever the current order is.
        const QString& main = lowerMainText(m_table->RowOf(recNo));
        if (m_filter ? m_filter(main, search) : main.contains(search))
            m_visible.push_back(recNo);
    }
}

const QString& TBrowseListModel::lowerMainText(int ADataRow) const
{
    if (m_mainLower.size() != m_main.size()) {
        // Rows repeat their texts; each distinct text is lower-cased once and shared.
        const QLocale locale;
        QHash<const QChar*, QString> done;
        m_mainLower.resize(m_main.size());
        for (std::size_t i = 0; i < m_main.size(); ++i) {
            const QString& text = m_main[i];
            auto found = done.constFind(text.constData());
            if (found == done.cend())
                found = done.insert(text.constData(), locale.toLower(text));
            m_mainLower[i] = *found;
        }
    }
    return m_mainLower[std::size_t(ADataRow)];
}

void TBrowseListModel::SetImages(const std::vector<QPixmap>* AImages, int APdfIndex)
{
    m_images = AImages;
    m_pdfIndex = APdfIndex;
    m_thumbnails.clear();
}

QString TBrowseListModel::MainText(int ARecNo) const
{
    const int row = m_table ? m_table->RowOf(ARecNo) : -1;
    // A record number the table does not know gives an empty text instead of an index into m_main.
    return row >= 0 ? m_main[std::size_t(row)] : QString();
}

QString TBrowseListModel::DetailText(int ARecNo) const
{
    if (!m_table || m_table->RowOf(ARecNo) < 0)
        return {};
    // A cache hit returns a copy, because the cache owns its entries and may evict them later.
    if (const QString* cached = m_details.object(ARecNo))
        return *cached;
    std::vector<QString> values;
    values.reserve(m_fields.size());
    for (const TLVFieldsH& h : m_fields)
        values.push_back(OneLine(m_table->DisplayText(ARecNo, h.Index)));
    // The line is copied before the insert, because QCache takes ownership of the pointer and may
    // delete it right away.
    auto* line = new QString(DetailLine(values, m_fields, m_maxChars));
    const QString result = *line;
    m_details.insert(ARecNo, line);
    return result;
}

QPixmap TBrowseListModel::thumbnail(int ADataRow) const
{
    if (ADataRow < 0)
        return {};
    if (const QPixmap* cached = m_thumbnails.object(ADataRow))
        return *cached;
    const FieldValue& value = m_table->Data().value(ADataRow, m_imageColumn);
    const auto* bytes = std::get_if<QByteArray>(&value);
    QPixmap picture;
    // Only PNG and JPEG bytes are decoded into a thumbnail. PDF bytes take the shared icon at
    // m_pdfIndex, and anything else leaves an empty pixmap.
    switch (bytes ? ClassifyBlob(*bytes) : BlobKind::None) {
    case BlobKind::Png:
    case BlobKind::Jpeg: {
        QImage image;
        if (image.loadFromData(*bytes))
            picture = QPixmap::fromImage(
                image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        break;
    }
    case BlobKind::Pdf:
        if (m_images && m_pdfIndex >= 0 && m_pdfIndex < int(m_images->size()))
            picture = (*m_images)[std::size_t(m_pdfIndex)];
        break;
    case BlobKind::None:
        break;
    }
    // Empty results are cached too, so a row without an image is not examined again on every
    // repaint.
    m_thumbnails.insert(ADataRow, new QPixmap(picture));
    return picture;
}

int TBrowseListModel::RecNoAt(int ARow) const
{
    // Out of range gives 0, which is never a valid record number because numbering starts at 1.
    return ARow >= 0 && ARow < int(m_visible.size()) ? m_visible[std::size_t(ARow)] : 0;
}

int TBrowseListModel::RowOfRecNo(int ARecNo) const
{
    // A linear scan of the visible rows, so it costs time in proportion to how many rows are
    // shown.
    const auto found = std::find(m_visible.begin(), m_visible.end(), ARecNo);
    return found == m_visible.end() ? -1 : int(found - m_visible.begin());
}

void TBrowseListModel::SetEditMode(bool AOn)
{
    if (m_editMode == AOn)
        return;
    m_editMode = AOn;
    if (!m_visible.empty())
        Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {Qt::CheckStateRole});
}

std::vector<int> TBrowseListModel::CheckedRecNos() const
{
    std::vector<int> checked;
    if (!m_table)
        return checked;
    // Walks all records in the current order, including those the search hides, so hidden ticked
    // records are still reported.
    for (int recNo = 1; recNo <= m_table->RecordCount(); ++recNo) {
        if (m_checked[std::size_t(m_table->RowOf(recNo))])
            checked.push_back(recNo);
    }
    return checked;
}

void TBrowseListModel::SetChecked(int ARecNo, bool AChecked)
{
    const int row = m_table ? m_table->RowOf(ARecNo) : -1;
    // An unknown record, or a record already in the requested state, changes nothing and emits no
    // signal.
    if (row < 0 || bool(m_checked[std::size_t(row)]) == AChecked)
        return;
    m_checked[std::size_t(row)] = AChecked;
    // Only a visible row needs a repaint, but checkedChanged fires even when the row is filtered
    // out.
    if (const int shown = RowOfRecNo(ARecNo); shown >= 0)
        Q_EMIT dataChanged(index(shown), index(shown), {Qt::CheckStateRole});
    Q_EMIT checkedChanged();
}

void TBrowseListModel::UncheckAll()
{
    // When nothing is ticked it returns early, so no repaint or signal is emitted.
    if (std::find(m_checked.begin(), m_checked.end(), 1) == m_checked.end())
        return;
    std::fill(m_checked.begin(), m_checked.end(), 0);
    if (!m_visible.empty())
        Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {Qt::CheckStateRole});
    Q_EMIT checkedChanged();
}

std::size_t TBrowseListModel::memoryUsage() const
{
    std::size_t bytes = m_main.capacity() * sizeof(QString) + m_mainLower.capacity() * sizeof(QString)
                        + m_visible.capacity() * sizeof(int) + m_checked.capacity();
    // Main texts that are not the table's own strings (formatted numbers and dates, lower-cased copies).
    const ResultTable* data = m_table ? &m_table->Data() : nullptr;
    for (std::size_t row = 0; row < m_main.size(); ++row) {
        const auto* shared = data && m_firstColumn >= 0
                                 ? std::get_if<QString>(&data->value(int(row), m_firstColumn))
                                 : nullptr;
        if (!shared || shared->constData() != m_main[row].constData())
            bytes += 32 + std::size_t(m_main[row].capacity()) * 2;
    }
    for (const QString& lower : m_mainLower)
        bytes += 32 + std::size_t(lower.capacity()) * 2;
    return bytes;
}
