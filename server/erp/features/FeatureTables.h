#pragma once

#include "protocol/FieldValue.h"
#include "protocol/ResultTable.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

// Building the small tables that feature answers carry (the answers themselves are written by DemoAnswers).
namespace DemoFeatures {

// A visible column of `type` with a display label and width.
[[nodiscard]] ResultField Column(const QString& name, TFieldType type, const QString& label, int width,
                                 TFieldAttributes attributes = 0);
// Appends one row; the values follow the columns in order.
void AppendRow(ResultTable& table, std::initializer_list<FieldValue> values);
void AppendRow(ResultTable& table, const std::vector<FieldValue>& values);

} // namespace DemoFeatures
