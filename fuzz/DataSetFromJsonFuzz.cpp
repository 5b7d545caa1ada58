// Table JSON of dataset answers: any input is read or rejected with a KorvexError; a table that was read is
// written again, and what the writer wrote reads back to the same table.

#include "FuzzSupport.h"
#include "protocol/DataSetCodec.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "TableChecks.h"

#include <memory>
#include <string>

namespace {

// Compares fields by position and relies on equal field counts, which requireRoundTrip checks
// before the call.
void requireSameFields(const ResultTable& read, const ResultTable& reread, const std::string& written)
{
    for (int f = 0; f < read.fieldCount(); ++f) {
        const ResultField& a = read.field(f);
        const ResultField& b = reread.field(f);
        // Name, type, size and attributes must always match. Display label, width, visibility,
        // format and constraint are compared only when the table has rows, because an empty table
        // has no cell to carry them.
        const bool sameDefinition =
            a.name == b.name && a.dataType == b.dataType && a.size == b.size && a.attributes == b.attributes;
        // Display properties travel in the cells only.
        const bool sameDisplay =
            read.RecordCount() == 0 ||
            (a.displayLabel == b.displayLabel && a.displayWidth == b.displayWidth && a.visible == b.visible &&
             a.displayFormat == b.displayFormat && a.importedConstraint == b.importedConstraint);
        if (!sameDefinition || !sameDisplay)
            FuzzFail("field " + a.name.toStdString() + " changes on a round trip", written);
    }
}

void requireRoundTrip(const ResultTable& read)
{
    // Inconsistent tables need not round-trip and return before anything is written.
    if (!IsConsistentTable(read))
        return;
    const std::string written = DataSetToJSON(read);
    std::unique_ptr<ResultTable> reread;
    try {
        // copyOf puts the written text into a padded buffer of its own, as FuzzJson does for the
        // input.
        reread = DataSetFromJSON(JsonText::copyOf(written));
    } catch (const KorvexError& error) {
        FuzzFail(std::string("the reader rejects what the writer wrote: ") + error.what(), written);
    }
    FuzzRequire(reread != nullptr, "DataSetFromJSON gave no table for the writer's output", written);
    // The shape is checked first because requireSameFields and the cell loop index the reread
    // table by the first table's counts.
    FuzzRequire(reread->fieldCount() == read.fieldCount() && reread->RecordCount() == read.RecordCount(),
                "the shape of the table changes on a round trip", written);
    requireSameFields(read, *reread, written);
    for (int row = 0; row < read.RecordCount(); ++row) {
        for (int f = 0; f < read.fieldCount(); ++f) {
            // Cells are compared as PlainText, so values that render to the same text count as
            // equal. A failure names the row, the field and both texts.
            const QString before = read.PlainText(row, f);
            const QString after = reread->PlainText(row, f);
            if (before != after) {
                FuzzFail("a value changes on a round trip: row " + std::to_string(row) + " field " +
                             read.field(f).name.toStdString() + " '" + before.toStdString() + "' became '" +
                             after.toStdString() + "'",
                         written);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<ResultTable> table;
    try {
        // Only a KorvexError counts as rejection, and any other exception leaving the target is a
        // finding.
        table = DataSetFromJSON(FuzzJson(data, size));
    } catch (const KorvexError&) {
        return 0;
    }
    FuzzRequire(table != nullptr, "DataSetFromJSON returned no table and no failure");
    requireRoundTrip(*table);
    ShowRows(*table, 32);
    return 0;
}
