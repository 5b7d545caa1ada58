#pragma once

#include "protocol/JsonText.h"
#include "protocol/ResultTable.h"

#include <memory>
#include <string>

class JsonWriter;

// Reads the table JSON of a dataset answer ({"table": {...}}) into a ResultTable. Fails with a KorvexError
// whose message tells what is wrong: a size or width that is not a number, a cell naming no field, a value
// that does not convert for its type, a malformed document.
[[nodiscard]] std::unique_ptr<ResultTable> DataSetFromJSON(const JsonText& json);

// Writes a table as {"table": {...}} in the order the server writes it.
[[nodiscard]] std::string DataSetToJSON(const ResultTable& table);
void DataSetToJSON(const ResultTable& table, JsonWriter& out);
