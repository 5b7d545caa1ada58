/*
 * Checks decoded tables against what the decoder itself produces. storedKind learns, once per
 * field type, which variant index the decoder stores by decoding one-cell tables built from sample
 * texts, and IsConsistentTable compares every non-null cell with that index. ShowRows moves the
 * table's cursor over its first rows and asks for each cell's display text, ignoring KorvexError.
 */
#include "TableChecks.h"

#include "protocol/DataSetCodec.h"
#include "protocol/FieldType.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTable.h"
#include "protocol/ResultTypes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The variant index the reader stores for a field of this type, found by reading sample cells of that type.
std::optional<std::size_t> storedKind(TFieldType type)
{
    // Three states per type: outer empty means not yet probed, inner empty means no sample gave a
    // non-null value, inner set is the variant index; static, so each type is probed once per
    // process.
    static std::array<std::optional<std::optional<std::size_t>>, FieldTypeCount> known;
    auto& entry = known[std::size_t(type)];
    if (entry)
        return *entry;
    // Marked as probed before any sample is tried, so a type that no sample fits stays without a
    // kind and is not probed again.
    entry = std::optional<std::size_t>();
    const std::string typeName(DataTypeToName(type));
    // The first sample that decodes to a non-null cell decides; a sample refused with KorvexError
    // or read as null moves on to the next.
    for (const std::string_view sample : {"1", "True", "31.12.2017", "13:05:00", "QUJD", "x"}) {
        const std::string json =
            R"({"table":{"fields":[{"Name":"X","DataType":")" + typeName +
            R"(","Size":0,"Required":false,"Attributes":[]}],"rows":[[{"FieldName":"X",)" +
            R"("DisplayWidth":1,"Value":")" + std::string(sample) + R"("}]]}})";
        try {
            const auto table = DataSetFromJSON(JsonText::copyOf(json));
            if (table->fieldCount() == 1 && table->RecordCount() == 1 && !IsNull(table->value(0, 0))) {
                entry = table->value(0, 0).index();
                break;
            }
        } catch (const KorvexError&) {
        }
    }
    return *entry;
}

} // namespace

bool IsConsistentTable(const ResultTable& table)
{
    for (int f = 0; f < table.fieldCount(); ++f) {
        // A lookup by name that lands on another position means two fields share the name.
        if (table.FindField(table.field(f).name) != f)
            return false;
        const std::optional<std::size_t> kind = storedKind(table.field(f).dataType);
        for (int row = 0; row < table.RecordCount(); ++row) {
            const FieldValue& value = table.value(row, f);
            // Nulls fit any field; where the type has no kind, any non-null value fails, since an
            // index never equals an empty optional.
            if (!IsNull(value) && value.index() != kind)
                return false;
        }
    }
    return true;
}

void ShowRows(ResultTable& table, int rows)
{
    int shown = 0;
    // Zero or negative rows show nothing; the loop also ends at Eof, leaving the cursor there.
    for (table.First(); !table.Eof() && shown < rows; table.Next(), ++shown) {
        for (int f = 0; f < table.fieldCount(); ++f) {
            try {
                static_cast<void>(TTarvikResultBrowse::FieldToDisplayFormat(table, f));
            } catch (const KorvexError&) {
            }
        }
    }
}
