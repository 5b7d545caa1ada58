#pragma once

#include "erp/DemoRequest.h"

#include <QString>

#include <optional>

// Reading the values of a request's parameter object, which the client sends as JSON strings.
namespace DemoRequestParams {

// The value of `key` as text (a number gives its digits); empty when missing, null or not a scalar.
[[nodiscard]] QString Text(const DemoRequest& request, const char* key);
[[nodiscard]] bool Has(const DemoRequest& request, const char* key);
// A non-negative whole number; nullopt when the text is not one.
[[nodiscard]] std::optional<int> Count(const QString& text);
// Whether the response data carries an answer (anything but {} and null).
[[nodiscard]] bool HasResponse(const DemoRequest& request);

} // namespace DemoRequestParams
