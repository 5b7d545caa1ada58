/*
 * Works out a browse list's columns without any widget. FindColumns picks the title, image and
 * detail fields, and Measure sizes each detail column by the longest display text over all
 * records, capped by MaxCharsFor's limit. DetailLine then pads each row's values to those sizes,
 * and ContentWidth gives the total width. FitCaption shortens captions to a pixel width, and
 * ClassifyBlob tells a blob's kind from its first bytes.
 */
#include "browse/BrowseColumns.h"

#include "protocol/DisplayFormat.h"
#include "protocol/DisplayText.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace BrowseColumns {

namespace {

bool isBlob(TFieldType type)
{
    // These are the binary field types; FindColumns keeps at most one such field, as the image
    // column.
    switch (type) {
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftOraBlob:
    case TFieldType::ftStream:
        return true;
    default:
        return false;
    }
}

bool shown(const ResultField& field)
{
    return field.visible && !field.isHidden();
}

Qt::Alignment alignmentOf(TBrColumnsAlign align, TFieldType type)
{
    switch (align) {
    case TBrColumnsAlign::alCenter:
        return Qt::AlignHCenter;
    case TBrColumnsAlign::alRight:
        return Qt::AlignRight;
    case TBrColumnsAlign::alDefault:
        // With alDefault a numeric field goes right and any other goes left; alLeft falls out of
        // the switch to the left side.
        return IsNumericKind(type) ? Qt::AlignRight : Qt::AlignLeft;
    case TBrColumnsAlign::alLeft:
        break;
    }
    return Qt::AlignLeft;
}

// A number pattern of digit placeholders, thousands commas and a point followed by required digits only
// ("#,##0.00", "0.0", "#,##0"): the length of its text grows with the value's size and its sign, so the longest
// text of a column is that of its largest value or of its most negative one.
bool lengthGrowsWithSize(const QString& pattern)
{
    // For example, "#,##0.00" passes. "0.##" fails on a '#' after the point and "0%" fails on the
    // '%', as do a second point and an empty pattern.
    if (pattern.isEmpty())
        return false;
    bool point = false;
    for (const QChar c : pattern) {
        if (c == u'.') {
            if (point)
                return false;
            point = true;
        } else if (c == u'0') {
            continue;
        } else if ((c == u'#' || c == u',') && !point) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// The longest display text of a numeric column: its candidates formatted when the pattern allows, else every value.
int longestNumber(const ResultTable& table, int field, const QLocale& locale)
{
    const ResultField& definition = table.field(field);
    const int rows = table.RecordCount();
    // Any other pattern may give texts whose length does not follow the value, so each record is
    // formatted.
    if (!lengthGrowsWithSize(definition.displayFormat)) {
        int longest = 0;
        for (int row = 0; row < rows; ++row)
            longest = std::max(longest, int(BrowseDisplayText(table, row, field, locale).size()));
        return longest;
    }
    // Both extremes start at 0, so the text of 0 is always among those measured.
    double largest = 0, mostNegative = 0; // a null reads as 0
    std::vector<int> others;                // values that are not plain numbers: shown as they are
    for (int row = 0; row < rows; ++row) {
        const FieldValue& v = table.value(row, field);
        double number = 0;
        if (const auto* d = std::get_if<double>(&v))
            number = *d;
        else if (const auto* i = std::get_if<qint64>(&v))
            number = double(*i);
        else if (!IsNull(v)) {
            others.push_back(row);
            continue;
        }
        // Infinities and NaN are measured by their own display text.
        if (!std::isfinite(number))
            others.push_back(row);
        else if (number > largest)
            largest = number;
        else if (number < mostNegative)
            mostNegative = number;
    }
    // For example, values 12.5, -3 and 1234 with "#,##0.00" in a locale with comma grouping:
    // "1,234.00" gives 8 and "-3.00" gives 5, so the result is 8.
    int longest = int(DisplayFormat::FormatFloat(definition.displayFormat, largest, locale).size());
    longest = std::max(longest, int(DisplayFormat::FormatFloat(definition.displayFormat, mostNegative, locale).size()));
    for (const int row : others)
        longest = std::max(longest, int(BrowseDisplayText(table, row, field, locale).size()));
    return longest;
}

// The longest display text of a date or other column, each distinct value formatted once: dates repeat.
int longestByValue(const ResultTable& table, int field, const QLocale& locale)
{
    QHash<quint64, int> lengths;
    int longest = 0;
    for (int row = 0; row < table.RecordCount(); ++row) {
        const FieldValue& v = table.value(row, field);
        quint64 key = 0;
        bool keyed = false;
        // Only a date gets a key, made from the bytes of its days value, so equal dates share one
        // measurement; other values are formatted on every record.
        if (const auto* date = std::get_if<TDateTime>(&v)) {
            std::memcpy(&key, &date->days, sizeof key);
            keyed = true;
        }
        if (keyed) {
            if (const auto found = lengths.constFind(key); found != lengths.cend()) {
                longest = std::max(longest, *found);
                continue;
            }
        }
        const int length = int(BrowseDisplayText(table, row, field, locale).size());
        // The cache stops growing at 8192 entries; later new dates are still measured, just not
        // remembered.
        if (keyed && lengths.size() < 8192)
            lengths.insert(key, length);
        longest = std::max(longest, length);
    }
    return longest;
}

} // namespace

Layout FindColumns(const ResultTable& ATable)
{
    Layout layout;
    for (int i = 0; i < ATable.fieldCount(); ++i) {
        const ResultField& field = ATable.field(i);
        // A field counts only when it is visible and not hidden.
        if (!shown(field))
            continue;
        // For example, fields hidden, text, blob, number, blob give FirstColumn 1, ImageColumn 2
        // and DetailColumns {3}; the second blob is not shown.
        if (isBlob(field.dataType)) {
            if (layout.ImageColumn < 0)
                layout.ImageColumn = i;
        } else if (layout.FirstColumn < 0) {
            layout.FirstColumn = i;
        } else {
            layout.DetailColumns.push_back(i);
        }
    }
    return layout;
}

int MaxCharsFor(double AMaxColumnWidth, double ACharWidth)
{
    // For example, 100 px at 7 px a character gives floor(14.28) + 1 = 15; a character width of
    // zero or less gives 1.
    return ACharWidth > 0 ? int(std::floor(AMaxColumnWidth / ACharWidth)) + 1 : 1;
}

std::vector<TLVFieldsH> Measure(const ResultTable& ATable, const std::vector<int>& ADetailColumns, double ACharWidth,
                                int AMaxChars, bool AIncludeHeaderWidth, TBrColumnsAlign AAlign, int ASortedColumn,
                                int ASort)
{
    std::vector<TLVFieldsH> fields;
    fields.reserve(ADetailColumns.size());
    const QLocale locale;
    const int rows = ATable.RecordCount();
    double position = 0;
    for (std::size_t i = 0; i < ADetailColumns.size(); ++i) {
        const int index = ADetailColumns[i];
        const ResultField& field = ATable.field(index);
        TLVFieldsH h;
        h.Index = index;
        h.DBName = field.name;
        const QString caption = field.displayLabel.isEmpty() ? field.name : field.displayLabel;
        h.MaxChars = AIncludeHeaderWidth ? int(caption.size()) : 1;
        int longest = 0;
        if (IsNumericKind(field.dataType)) {
            longest = longestNumber(ATable, index, locale);
        } else if (IsTextKind(field.dataType) && field.dataType != TFieldType::ftBoolean) {
            // A text is shown as it is (line breaks become spaces of the same count), so its length is enough;
            // only the texts "True" and "False" read as "Ano" and "Ne".
            for (int row = 0; row < rows; ++row) {
                const QString value = ATable.PlainText(row, index);
                qsizetype length = value.size();
                if ((length == 4 && value == u"True") || (length == 5 && value == u"False"))
                    length = BrowseDisplayText(ATable, row, index, locale).size();
                longest = std::max(longest, int(length));
            }
        } else {
            longest = longestByValue(ATable, index, locale);
        }
        h.MaxChars = std::max(h.MaxChars, longest);
        h.Chars = std::min(h.MaxChars, AMaxChars);
        // For example, longest 20, AMaxChars 15 and character width 7 give Chars 15, Reduced set,
        // Width 105, WidthSp 119 and MaxWidth 140.
        h.Reduced = h.MaxChars > AMaxChars;
        h.MaxWidth = h.MaxChars * ACharWidth;
        // The extra two characters are the space on each side that DetailLine adds.
        h.MaxWidthSp = h.MaxWidth + 2 * ACharWidth;
        h.Width = h.Chars * ACharWidth;
        h.WidthSp = h.Width + 2 * ACharWidth;
        // Columns lie side by side from 0: each starts where the previous column's WidthSp ends.
        h.Position = position;
        position += h.WidthSp;
        h.Align = alignmentOf(AAlign, field.dataType);
        // ASortedColumn is compared with the position in ADetailColumns, not with the field index.
        h.Sort = int(i) == ASortedColumn ? ASort : 0;
        fields.push_back(h);
    }
    return fields;
}

int ContentWidth(const std::vector<TLVFieldsH>& AFields)
{
    double width = 0;
    for (const TLVFieldsH& h : AFields)
        width += std::ceil(h.WidthSp);
    return int(width);
}

QString OneLine(QString AText)
{
    for (QChar& c : AText) {
        // Each CR and each LF becomes its own space, so "\r\n" gives two spaces and the length
        // never changes.
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return AText;
}

QString DetailLine(const std::vector<QString>& AValues, const std::vector<TLVFieldsH>& AFields, int AMaxChars)
{
    QString line;
    qsizetype total = 0;
    for (const TLVFieldsH& h : AFields)
        total += h.Chars + 2;
    line.reserve(total);
    for (std::size_t i = 0; i < AFields.size() && i < AValues.size(); ++i) {
        const TLVFieldsH& h = AFields[i];
        // The value is cut to AMaxChars, not to the column's Chars; a value longer than Chars gets
        // no padding and pushes later columns right.
        const QStringView value = QStringView(AValues[i]).left(AMaxChars);
        const qsizetype pad = std::max<qsizetype>(0, h.Chars - value.size());
        qsizetype before = 0;
        // For example, with Chars 7 and value "42": right alignment gives 5 spaces before, centre
        // gives 2 before and 3 after, and left gives 5 after, all inside the outer spaces.
        if (h.Align & Qt::AlignRight)
            before = pad;
        else if (h.Align & Qt::AlignHCenter)
            before = pad / 2;
        line += u' ';
        line += QString(before, u' ');
        line += value;
        line += QString(pad - before, u' ');
        line += u' ';
    }
    return line;
}

QString FitCaption(const QString& AText, double AWidth, const QFontMetricsF& AMetrics)
{
    if (AMetrics.horizontalAdvance(AText) <= AWidth)
        return AText;
    const QString ellipsis(QChar(0x2026));
    // The longest prefix that still fits with the ellipsis; widths grow with the prefix, so halve the range.
    qsizetype low = 0, high = AText.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (AMetrics.horizontalAdvance(AText.left(middle) + ellipsis) <= AWidth)
            low = middle;
        else
            high = middle - 1;
    }
    // A result of 0 means that even one character with the ellipsis is too wide.
    return low > 0 ? AText.left(low) + ellipsis : AText.left(1);
}

BlobKind ClassifyBlob(const QByteArray& ABytes)
{
    // The size check keeps every offset read below, up to byte 9, inside the data.
    if (ABytes.size() <= 10)
        return BlobKind::None;
    if (ABytes.startsWith("%PDF"))
        return BlobKind::Pdf;
    if (ABytes.mid(1, 3) == "PNG")
        return BlobKind::Png;
    if (ABytes.mid(6, 4) == "JFIF")
        return BlobKind::Jpeg;
    return BlobKind::None;
}

} // namespace BrowseColumns
