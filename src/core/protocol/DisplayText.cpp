#include "protocol/DisplayText.h"

#include "protocol/DisplayFormat.h"

#include <stdexcept>

QString BrowseDisplayText(const ResultTable& ATable, int ARow, int AField, const QLocale& ALocale)
{
    const ResultField& definition = ATable.field(AField);
    const FieldValue& value = ATable.value(ARow, AField);
    const TFieldType type = definition.dataType;
    QString text = ATable.PlainText(ARow, AField);
    try {
        if (IsDateTimeKind(type) || type == TFieldType::ftTimeStamp) {
            if (!IsNull(value) && !text.isEmpty())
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
