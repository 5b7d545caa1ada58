#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace JsonReading {

// The bytes of a cell around its value, as read in full from an earlier row at the same position, with what that
// cell did to its field. The server repeats every member but "Value" in each row, so a later cell whose bytes
// around the value are the same does the same to the field, and only its value needs reading.
struct CellShape
{
    bool known = false;
    std::string prefix; // from "{" up to the value
    std::string suffix; // after the value up to "}"
    int target = -1;
    int width = 0;
    bool visible = false;
    bool hasConstraint = false;
    bool hasLabel = false;
    bool hasFormat = false;
    QString constraint;
    QString label;
    QString format;
};

// The value token of a cell: null, the content of a string (between its quotes, as it stands) or the text of a
// number.
struct ValueToken
{
    enum class Kind : unsigned char { Null, String, Number };
    Kind kind = Kind::Null;
    std::string_view content;
};

// The value of a cell whose bytes match the shape. False when the cell does not match or its value is anything
// but one string, number or null; the cell is then read in full. A string's content is not checked here: it may
// even hold the quotes of further members, which the decoders below reject.
[[nodiscard]] bool valueByShape(const CellShape& shape, std::string_view cell, ValueToken& value);

// True when the content of a JSON string holds no escape, quote or control character, and so is its own text.
[[nodiscard]] bool isPlainJsonString(std::string_view content);

// Decodes the content of a JSON string (without its quotes) into UTF-8; false for an unescaped quote, a bad
// escape or a lone surrogate.
[[nodiscard]] bool unescapeJsonString(std::string_view content, std::string& out);

// Decodes the content of a JSON string straight into UTF-16 code units, which `out` has room for as many as the
// content has bytes; `written` is how many it wrote. False as unescapeJsonString, and for malformed UTF-8.
[[nodiscard]] bool decodeJsonStringUtf16(std::string_view content, char16_t* out, std::size_t& written);

} // namespace JsonReading
