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

// The value of a cell whose bytes match the shape: its text (unescaped into `scratch` when it holds escapes) or
// null. False when the cell does not match or its value is anything but one plain string, number or null; the
// cell is then read in full.
[[nodiscard]] bool valueByShape(const CellShape& shape, std::string_view cell, std::string& scratch,
                                std::string_view& text, bool& isNull);

// Decodes the content of a JSON string (without its quotes) into UTF-8; false for an unescaped quote, a bad
// escape or a lone surrogate.
[[nodiscard]] bool unescapeJsonString(std::string_view content, std::string& out);

} // namespace JsonReading
