#include "CellShape.h"

#include <cstring>

namespace JsonReading {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool readHex4(std::string_view s, std::size_t at, unsigned& value)
{
    if (at + 4 > s.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = hexDigit(s[i]);
        if (digit < 0)
            return false;
        value = value * 16 + unsigned(digit);
    }
    return true;
}

void appendUtf8(std::string& out, unsigned codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(char(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(char(0xC0 | (codePoint >> 6)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(char(0xE0 | (codePoint >> 12)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (codePoint >> 18)));
        out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    }
}

bool isNumberText(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    }
    return true;
}

} // namespace

bool unescapeJsonString(std::string_view content, std::string& out)
{
    out.clear();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\')
            continue;
        out.append(content.data() + runStart, i - runStart);
        if (++i >= content.size())
            return false;
        switch (content[i]) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            unsigned unit = 0;
            if (!readHex4(content, i + 1, unit))
                return false;
            i += 4;
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                unsigned low = 0;
                if (i + 2 >= content.size() || content[i + 1] != '\\' || content[i + 2] != 'u'
                    || !readHex4(content, i + 3, low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                i += 6;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, unit);
            break;
        }
        default: return false;
        }
        runStart = i + 1;
    }
    out.append(content.data() + runStart, content.size() - runStart);
    return true;
}

bool valueByShape(const CellShape& shape, std::string_view cell, std::string& scratch, std::string_view& text,
                  bool& isNull)
{
    if (!shape.known || cell.size() < shape.prefix.size() + shape.suffix.size())
        return false;
    if (std::memcmp(cell.data(), shape.prefix.data(), shape.prefix.size()) != 0
        || std::memcmp(cell.data() + cell.size() - shape.suffix.size(), shape.suffix.data(), shape.suffix.size()) != 0)
        return false;
    const std::string_view value =
        cell.substr(shape.prefix.size(), cell.size() - shape.prefix.size() - shape.suffix.size());
    isNull = false;
    if (value == "null") {
        isNull = true;
        return true;
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        const std::string_view content = value.substr(1, value.size() - 2);
        bool plain = true;
        for (const char c : content) {
            if (c == '\\' || c == '"' || static_cast<unsigned char>(c) < 0x20) {
                plain = false;
                break;
            }
        }
        if (plain) {
            text = content;
            return true;
        }
        if (!unescapeJsonString(content, scratch))
            return false;
        text = scratch;
        return true;
    }
    if (isNumberText(value)) {
        text = value;
        return true;
    }
    return false;
}

} // namespace JsonReading
