#pragma once

#include "protocol/ResultTypes.h"

#include <string>

// The answer as one compact JSON object: "dataType", "resultType", "isError", "errorMessage", "result" (the
// scalar or null), "fields" and "rows" (the table's field definitions and the cells' plain text values, null
// for null; empty arrays when there is no table) and, for a browse, "recordCount".
[[nodiscard]] std::string JsonReport(const TTarvikResult& result);
