#pragma once

#include "protocol/ResultTable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Server-side selection of browse records: the "Where" keyword search, the "OrderBy" sort and the copy of the
// chosen records into the table an answer carries.
namespace DemoBrowseQuery {

struct OrderTerm
{
    int field = 0;
    bool descending = false;
};

// Parses "A ASC,B DESC": each term a column expression (a field's imported constraint, compared without
// regard to case) and ASC or DESC (ASC when left out). Returns the error text for a term it cannot use.
[[nodiscard]] std::optional<QString> ParseOrderBy(const ResultTable& table, const QString& orderBy,
                                                  std::vector<OrderTerm>& terms);
// The rows whose text columns contain every word of `where`, without regard to case and diacritics. `keys`
// holds the prepared search text of each row, or is null to compute it from the table.
[[nodiscard]] std::vector<int> MatchRows(const ResultTable& table, const std::vector<QString>* keys, const QString& where);
// Orders `rows` by the terms; equal rows keep their order. `sortKeys` (per field, per row, for text fields)
// may hold the prepared keys of SortKey; null to compute them.
void SortRows(const ResultTable& table, std::vector<int>& rows, const std::vector<OrderTerm>& terms,
              const std::vector<std::vector<QString>>* sortKeys = nullptr);
// How a text value sorts: without regard to case and diacritics, so "Č" sits with "C" rather than after "Z".
[[nodiscard]] QString SortKey(const QString& text);
[[nodiscard]] bool SortsAsText(TFieldType type);
// A table with the fields of `table` and the given rows, in that order.
[[nodiscard]] std::shared_ptr<ResultTable> SelectRows(const ResultTable& table, const std::vector<int>& rows);

} // namespace DemoBrowseQuery
