#pragma once

#include "protocol/FieldType.h"
#include "protocol/FieldValue.h"

#include <QString>

#include <optional>
#include <string_view>

// The fixed number and date conventions of the wire: a decimal comma or point, Czech day.month.year or US
// month/day/year dates, ":" between the parts of a time. No locale of the machine is involved here.
namespace RegionalFormats {

// 12,5 and 12.5 alike; no thousands separators; an exponent is accepted.
[[nodiscard]] std::optional<double> ParseWireFloat(std::string_view text);
// Decimal digits with an optional sign; nullopt when not a number or outside the 64-bit range.
[[nodiscard]] std::optional<qint64> ParseWireInteger(std::string_view text);
// "True"/"False" in any case, and the one-letter forms the server uses (A/N, T/F, Y, 1/0).
[[nodiscard]] std::optional<bool> ParseWireBoolean(std::string_view text);
// ftDate takes a date, ftTime a time, ftDateTime a date optionally followed by a space and a time;
// a "/" in the text selects US order, anything else Czech order.
[[nodiscard]] std::optional<TDateTime> ParseWireDateTime(std::string_view text, TFieldType type);

// The plain text of a value as the server writes it: decimal comma, d.M.yyyy and H:mm:ss.
[[nodiscard]] QString WireFloatText(double value);
[[nodiscard]] QString WireDateTimeText(TDateTime value, TFieldType type);

} // namespace RegionalFormats
