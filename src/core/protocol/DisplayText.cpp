/*
 * Picks the text a browse cell shows. Date-time and numeric values stored typed are formatted by
 * the field's display format. Anything else goes through the table's plain text; date-time and
 * numeric fields are then converted from that text where possible, and "True" and "False" are
 * replaced last.
 */
#include "protocol/DisplayText.h"

#include "protocol/DisplayFormat.h"

#include <stdexcept>

QString BrowseDisplayText(const ResultTable& ATable, int ARow, int AField, const QLocale& ALocale)
{
    const ResultField& definition = ATable.field(AField);
    const FieldValue& value = ATable.value(ARow, AField);
    const TFieldType type = definition.dataType;
    // Typed values are formatted straight away; the plain text is made only where the rule needs it.
    if (IsDateTimeKind(type) || type == TFieldType::ftTimeStamp) {
        if (IsNull(value))
            return {};
        if (const auto* date = std::get_if<TDateTime>(&value))
            return DisplayFormat::FormatDateTime(definition.displayFormat, *date, ALocale);
    } else if (IsNumericKind(type)) {
        if (const auto* number = std::get_if<double>(&value))
            return DisplayFormat::FormatFloat(definition.displayFormat, *number, ALocale);
        if (const auto* number = std::get_if<qint64>(&value))
            return DisplayFormat::FormatFloat(definition.displayFormat, double(*number), ALocale);
        // A null numeric cell shows zero in the field's format, while a null date-time shows
        // nothing.
        if (IsNull(value))
            return DisplayFormat::FormatFloat(definition.displayFormat, 0.0, ALocale);
    }
    QString text = ATable.PlainText(ARow, AField);
    // DateTimeAt or FloatAt may throw; any std::exception leaves the plain text in place. An empty
    // date-time text is never converted.
    try {
        if (IsDateTimeKind(type) || type == TFieldType::ftTimeStamp) {
            if (!text.isEmpty())
                text = DisplayFormat::FormatDateTime(definition.displayFormat, ATable.DateTimeAt(ARow, AField), ALocale);
        } else if (IsNumericKind(type)) {
            text = DisplayFormat::FormatFloat(definition.displayFormat, ATable.FloatAt(ARow, AField), ALocale);
        }
    } catch (const std::exception&) {
        // shown as it came
    }
    if (text == u"True")
        return QStringLiteral("Ano");
    if (text == u"False")
        return QStringLiteral("Ne");
    return text;
}
