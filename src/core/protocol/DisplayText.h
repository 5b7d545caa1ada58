#pragma once

#include "protocol/ResultTable.h"

#include <QLocale>
#include <QString>

// The text a browse shows for a cell: dates and numbers by the field's display format in the locale's separators,
// Booleans as "Ano" and "Ne", everything else as its plain text. A value that cannot be read as its field's kind is
// shown as its plain text.
[[nodiscard]] QString BrowseDisplayText(const ResultTable& ATable, int ARow, int AField,
                                        const QLocale& ALocale = QLocale());
