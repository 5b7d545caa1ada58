/*
 * Builds result-table columns and fills their rows for feature answers.
 */
#include "erp/features/FeatureTables.h"

namespace DemoFeatures {

ResultField Column(const QString& name, TFieldType type, const QString& label, int width,
                   TFieldAttributes attributes)
{
    ResultField field;
    field.name = name;
    field.dataType = type;
    // Only string columns carry a size, equal to the display width; other types get 0.
    field.size = type == TFieldType::ftString ? width : 0;
    field.required = (attributes & faRequired) != 0;
    field.attributes = attributes;
    field.displayLabel = label;
    field.displayWidth = width;
    // The faHiddenCol flag hides the column, and faRequired marks it required.
    field.visible = (attributes & faHiddenCol) == 0;
    return field;
}

void AppendRow(ResultTable& table, std::initializer_list<FieldValue> values)
{
    AppendRow(table, std::vector<FieldValue>(values));
}

// An empty row is appended and then filled from the left. Values beyond the column count are
// dropped, and columns without a value keep what appendRow gave them.
void AppendRow(ResultTable& table, const std::vector<FieldValue>& values)
{
    table.appendRow();
    const int row = table.RecordCount() - 1;
    int field = 0;
    for (const FieldValue& value : values) {
        if (field >= table.fieldCount())
            break;
        table.setValue(row, field++, value);
    }
}

} // namespace DemoFeatures
