#pragma once

#include "protocol/TDateTime.h"

#include <QByteArray>
#include <QString>

#include <variant>

// One cell of a dataset table: null, or a value typed by the kind its field converts to.
using FieldValue = std::variant<std::monostate, QString, qint64, double, bool, TDateTime, QByteArray>;

[[nodiscard]] inline bool IsNull(const FieldValue& value) { return std::holds_alternative<std::monostate>(value); }
