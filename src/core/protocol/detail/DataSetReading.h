#pragma once

#include "protocol/detail/JsonReading.h"

#include "protocol/ResultTable.h"

#include <memory>

namespace JsonReading {

// Reads {"table": {...}} from a value of an open document; null gives no table.
[[nodiscard]] std::unique_ptr<ResultTable> readDataSet(od::value holder, const char* paddedEnd);

} // namespace JsonReading
