#pragma once

#include <QString>

#include <string>
#include <string_view>

// JSON string escaping of one value: control characters, quotes, "/" and the backslash escaped, every code
// unit from 128 up written as \uXXXX, DEL left as it is.
[[nodiscard]] QString EscapeValue(const QString& text);
// Reads a value written by EscapeValue (quoted or not) back; each double quote in the result comes back as \".
// A text that is not a valid JSON string fails with a KorvexError.
[[nodiscard]] QString UnescapeValue(const QString& text);

// Rewrites compact UTF-8 JSON as the pure printable ASCII the server expects: inside strings "/" becomes \/,
// every character outside 32..126 a short escape or \u with four upper-case hex digits (two for characters
// beyond the basic plane); the structure is left as it is.
[[nodiscard]] std::string EscapeRequestBody(std::string_view json);
