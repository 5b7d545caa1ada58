/*
 * Visits every cell of a browse answer with simdjson On-Demand, counting the cells and the bytes
 * of the texts read.
 */
#include "SimdjsonWalk.h"

WalkTotals WalkEveryCell(simdjson::ondemand::parser& parser, const JsonText& json)
{
    using namespace simdjson;
    // The readable capacity is passed as the buffer's allocated size, which simdjson needs to
    // exceed the length by its padding.
    ondemand::document answer =
        parser.iterate(json.text().data(), json.text().size(), json.readableCapacity());
    // This is the nesting the generated answer uses: answer fields, Result, its fields,
    // QueryBrowse, table.
    ondemand::object table = answer.find_field("fields")
                                 .find_field("Result")
                                 .find_field("fields")
                                 .find_field("QueryBrowse")
                                 .find_field("table");
    WalkTotals totals;
    for (ondemand::array row : table.find_field("rows").get_array()) {
        for (ondemand::object cell : row) {
            const std::string_view name = cell.find_field("FieldName").get_string();
            totals.touched += name.size();
            ondemand::value value = cell.find_field("Value");
            // A JSON null is skipped, while a quoted "null" is read as an ordinary string.
            if (!value.is_null().value()) {
                const std::string_view text = value.get_string();
                // Adding the first byte makes the total depend on the text's content, not only its
                // length. An empty text adds nothing.
                totals.touched += text.size() + (text.empty() ? 0 : static_cast<unsigned char>(text.front()));
            }
            ++totals.cells;
        }
    }
    return totals;
}
