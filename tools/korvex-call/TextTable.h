#pragma once

#include "protocol/ResultTable.h"

#include <QString>

// The widest a column of the text report grows; a longer cell is cut and ends with an ellipsis.
inline constexpr qsizetype MaxCellWidth = 40;

// Appends a table as aligned text: the field captions, a rule, every row, then the row count. Every field is
// shown, hidden ones included, in the table's order.
void AppendAlignedTable(QString& out, const ResultTable& table);

// A text made fit for one line of a column: control characters become spaces, and a text longer than
// MaxCellWidth keeps MaxCellWidth - 1 characters and gets an ellipsis.
[[nodiscard]] QString CellText(QString text);
