#pragma once

#include <string>
#include <string_view>

// Czech phrases in UTF-8 for generated documents, and their JSON spelling as the server writes it.
namespace CzechTexts {

[[nodiscard]] std::string_view Phrase(int index); // any index; wraps around
[[nodiscard]] std::string_view CompanyName(int index);

// Appends the text as the body of a JSON string with every character outside printable ASCII written as
// \uXXXX (upper-case digits, surrogate pairs beyond the basic plane), the way the server sends texts.
void AppendEscaped(std::string& out, std::string_view utf8);
// Appends the text as the body of a JSON string in plain UTF-8, escaping only what JSON requires.
void AppendPlain(std::string& out, std::string_view utf8);

} // namespace CzechTexts
