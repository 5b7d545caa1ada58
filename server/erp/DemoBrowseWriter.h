#pragma once

#include "erp/DemoErpData.h"
#include "erp/DemoRowTexts.h"

#include <string>
#include <vector>

// Writes the browse answer that shows `rows` of `table` (in that order) as the browse `shown`;
// `recordCount` is the number of matching records the answer reports. With `prepared` (the row texts of this
// very table) the rows are copied from it, giving the same bytes as writing them anew, only faster.
[[nodiscard]] std::string WriteBrowseAnswer(const QString& method, const DemoBrowse& shown, const ResultTable& table,
                                            const std::vector<int>& rows, int recordCount,
                                            const DemoRowTexts* prepared = nullptr);
// The answer for more matching records than the client allows: their number only, no table.
[[nodiscard]] std::string WriteRecordCountAnswer(const QString& method, const DemoBrowse& shown, int recordCount);
