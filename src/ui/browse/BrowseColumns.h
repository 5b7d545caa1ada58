#pragma once

#include "browse/TTALNListViewBrowse.h"

#include <QFontMetricsF>
#include <QString>

#include <vector>

// The column rules of the browse list, free of widgets so they can be checked on their own.
namespace BrowseColumns {

// Which fields a list shows: the first visible non-blob field, the first visible blob field, and every other
// visible non-blob field in field order.
struct Layout
{
    int FirstColumn = -1;
    int ImageColumn = -1;
    std::vector<int> DetailColumns;
};
[[nodiscard]] Layout FindColumns(const ResultTable& ATable);

// Characters a column may show: floor(maxColumnWidth / charWidth) + 1.
[[nodiscard]] int MaxCharsFor(double AMaxColumnWidth, double ACharWidth);

// Measures the detail columns over every record: widths in characters and pixels, positions, alignment.
// AAlign of alDefault gives numbers the right side. ASortedColumn (an index into the detail columns, -1 for none)
// carries ASort.
[[nodiscard]] std::vector<TLVFieldsH> Measure(const ResultTable& ATable, const std::vector<int>& ADetailColumns,
                                              double ACharWidth, int AMaxChars, bool AIncludeHeaderWidth,
                                              TBrColumnsAlign AAlign, int ASortedColumn = -1, int ASort = 0);

// The sum of the columns' widths with their spaces, rounded up to a whole pixel.
[[nodiscard]] int ContentWidth(const std::vector<TLVFieldsH>& AFields);

// A display text made fit for one line: carriage returns and line feeds become spaces.
[[nodiscard]] QString OneLine(QString AText);

// The detail line of a row: each column's display text cut to AMaxChars, padded to the column's width by its
// alignment, with a space on each side.
[[nodiscard]] QString DetailLine(const std::vector<QString>& AValues, const std::vector<TLVFieldsH>& AFields,
                                 int AMaxChars);

// A caption fitted to AWidth pixels: whole when it fits; else the longest prefix that fits followed by "…"; when
// not even one character and "…" fit, the first character alone.
[[nodiscard]] QString FitCaption(const QString& AText, double AWidth, const QFontMetricsF& AMetrics);

// What a blob holds, by its first bytes: a PDF, a PNG, a JPEG, or none of them (10 bytes or fewer never are).
enum class BlobKind { None, Pdf, Png, Jpeg };
[[nodiscard]] BlobKind ClassifyBlob(const QByteArray& ABytes);

} // namespace BrowseColumns
