/*
 * Lays out a table as fixed-width text. CellText first makes every caption and cell a single line
 * of at most MaxCellWidth characters. AppendAlignedTable then measures each column from those
 * texts and writes the heading, a dashed rule, the rows and a row count.
 */
#include "TextTable.h"

#include "ResultContent.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype ColumnGap = 2;

// C0 controls and DEL. A tab or newline inside a cell would break the column alignment.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

void appendSpaces(QString& out, qsizetype count)
{
    // One shared run of spaces, long enough for the widest padding (MaxCellWidth plus the gap), so
    // padding is appended as a view without building a new string.
    static const QString spaces(MaxCellWidth + ColumnGap, u' ');
    out.append(QStringView(spaces).left(count));
}

} // namespace

QString CellText(QString text)
{
    // replace_if takes mutable iterators, which detach a shared QString, so the text is scanned
    // first to see whether anything needs replacing.
    if (std::any_of(text.cbegin(), text.cend(), isControl))
        std::replace_if(text.begin(), text.end(), isControl, QChar(u' '));
    // With MaxCellWidth 40, a 50-character text keeps 39 characters plus the ellipsis, 40 in all.
    // If the 39th is a high surrogate it is dropped too, so no pair is split.
    if (text.size() > MaxCellWidth) {
        qsizetype cut = MaxCellWidth - 1;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
        text.append(QChar(0x2026));
    }
    return text;
}

void AppendAlignedTable(QString& out, const ResultTable& table)
{
    const int fieldCount = table.fieldCount();
    const int rowCount = table.RecordCount();
    // A table without fields prints only this line, with no rule or row count.
    if (fieldCount == 0) {
        out += QStringLiteral("(no fields)\n");
        return;
    }

    // Every cell is converted once and kept, so the widths and the lines come from the same texts.
    std::vector<QString> captions;
    std::vector<qsizetype> widths;
    captions.reserve(std::size_t(fieldCount));
    widths.reserve(std::size_t(fieldCount));
    for (int field = 0; field < fieldCount; ++field) {
        captions.push_back(CellText(FieldCaption(table.field(field))));
        widths.push_back(captions.back().size());
    }
    std::vector<QString> cells;
    cells.reserve(std::size_t(rowCount) * std::size_t(fieldCount));
    for (int row = 0; row < rowCount; ++row) {
        for (int field = 0; field < fieldCount; ++field) {
            cells.push_back(CellText(table.PlainText(row, field)));
            widths[std::size_t(field)] = std::max(widths[std::size_t(field)], cells.back().size());
        }
    }

    // One character for each line's newline. The reserve adds the heading, rule and count lines to
    // the rows.
    qsizetype lineLength = 1;
    for (qsizetype width : widths)
        lineLength += width + ColumnGap;
    out.reserve(out.size() + lineLength * (qsizetype(rowCount) + 3));

    // The last column is not padded and padding before empty cells at the end is dropped: no line ends in
    // spaces.
    const auto appendLine = [&](const QString* texts) {
        const qsizetype lineStart = out.size();
        for (int field = 0; field < fieldCount; ++field) {
            const QString& text = texts[field];
            out += text;
            if (field + 1 < fieldCount)
                appendSpaces(out, widths[std::size_t(field)] - text.size() + ColumnGap);
        }
        qsizetype end = out.size();
        // Trimming stops at lineStart, so earlier lines are untouched. A row of only empty cells
        // becomes a bare newline.
        while (end > lineStart && out.at(end - 1) == u' ')
            --end;
        out.truncate(end);
        out += u'\n';
    };

    appendLine(captions.data());
    for (int field = 0; field < fieldCount; ++field) {
        out += QString(widths[std::size_t(field)], u'-');
        if (field + 1 < fieldCount)
            appendSpaces(out, ColumnGap);
    }
    out += u'\n';
    for (int row = 0; row < rowCount; ++row)
        appendLine(cells.data() + std::size_t(row) * std::size_t(fieldCount));
    // An empty table prints "(0 rows)".
    out += rowCount == 1 ? QStringLiteral("(1 row)\n") : QStringLiteral("(%1 rows)\n").arg(rowCount);
}
