#pragma once

#include "protocol/TDateTime.h"

#include <QLocale>
#include <QString>

// The server's display patterns rendered with the separators and names of a locale (the system's by default).
namespace DisplayFormat {

// Date and time letters: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes after h), yy yyyy, h hh, n nn,
// s ss, z zzz, t tt, c, am/pm and a/p, "/" and ":" as the locale's separators, quoted literals.
// An empty pattern gives the short date and the long time, the time left out at exactly midnight.
[[nodiscard]] QString FormatDateTime(const QString& pattern, TDateTime value, const QLocale& locale = QLocale());

// Number patterns: 0 (digit), # (optional digit), "," (thousands), "." (decimal point), E+ and E- exponents,
// quoted literals and up to three sections for positive, negative and zero values. An empty pattern gives the
// general form: the shortest text that reads back to the same number.
[[nodiscard]] QString FormatFloat(const QString& pattern, double value, const QLocale& locale = QLocale());

} // namespace DisplayFormat
