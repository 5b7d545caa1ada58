/*
 * Decodes the content of JSON strings, either to UTF-8 or straight to UTF-16 code units, and reads
 * a cell's value token alone when the bytes around it match a shape learnt from an earlier row.
 * The private helpers do the byte work: readHex4 and readEscape read backslash escapes and join
 * surrogate pairs, readUtf8Sequence checks raw multibyte input, and appendUtf8 writes code points
 * back out. Both decoders scan the content once and reject any unescaped quote or control byte.
 * Helpers leave the index on the last byte of each escape or sequence, so the loop's own increment
 * steps past it.
 */
#include "protocol/detail/CellShape.h"

#include <array>
#include <cstring>

namespace JsonReading {
namespace {

// The value of each byte as a hexadecimal digit; -1 for any other byte.
constexpr std::array<signed char, 256> HexValues = [] {
    // Built at compile time: every byte starts as -1, then the digits and both cases of a to f get
    // their values, so a lookup needs no branch.
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();

// Reads four hex digits at s[at], leaving `value` untouched on failure; false when fewer than four
// bytes remain or any byte is not a digit. For example "00e9" gives 0, 0, 14 and 9, and so 0xE9.
bool readHex4(std::string_view s, std::size_t at, unsigned& value)
{
    if (at + 4 > s.size())
        return false;
    const auto digit = [&](std::size_t k) { return int(HexValues[static_cast<unsigned char>(s[at + k])]); };
    const int a = digit(0), b = digit(1), c = digit(2), d = digit(3);
    // A -1 from any digit makes the OR negative, so one test rejects all four.
    if ((a | b | c | d) < 0)
        return false;
    value = unsigned((a << 12) | (b << 8) | (c << 4) | d);
    return true;
}

// Picks one to four bytes by the code point's range; for example 0xE9 is below 0x800 and becomes
// 0xC3 0xA9 (0xC0 | 3, then 0x80 | 0x29).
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

// Checks only that every byte may occur in a JSON number, not their order; empty text is not a
// number.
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

// Reads the escape that starts at content[i] (a backslash) and leaves `i` on its last character; false for a bad
// escape or a lone surrogate.
bool readEscape(std::string_view content, std::size_t& i, unsigned& codePoint)
{
    // Steps onto the byte after the backslash; a backslash at the very end is a bad escape.
    if (++i >= content.size())
        return false;
    switch (content[i]) {
    case '"': codePoint = '"'; return true;
    case '\\': codePoint = '\\'; return true;
    case '/': codePoint = '/'; return true;
    case 'b': codePoint = '\b'; return true;
    case 'f': codePoint = '\f'; return true;
    case 'n': codePoint = '\n'; return true;
    case 'r': codePoint = '\r'; return true;
    case 't': codePoint = '\t'; return true;
    case 'u': break;
    default: return false;
    }
    unsigned unit = 0;
    if (!readHex4(content, i + 1, unit))
        return false;
    // Leaves `i` on the fourth hex digit.
    i += 4;
    // A low surrogate cannot come first.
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
    codePoint = unit;
    return true;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Reads the UTF-8 sequence of two to four bytes that starts at content[i] and leaves `i` on its last byte; false
// for a malformed, overlong or surrogate sequence.
bool readUtf8Sequence(std::string_view content, std::size_t& i, unsigned& codePoint)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(content[at]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    // The lead byte's high bits give the length, the smallest code point that length may carry and
    // the lead's payload bits; a continuation byte, or 0xF8 and above, as a lead is refused.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return false;
    }
    if (i + length > content.size())
        return false;
    // Each following byte must be of the form 10xxxxxx and adds six bits.
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(byte(i + k)))
            return false;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (a value that fits in fewer bytes), anything past U+10FFFF and
    // encoded surrogates.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    i += length - 1;
    return true;
}

} // namespace

bool unescapeJsonString(std::string_view content, std::string& out)
{
    out.clear();
    // Unescaped runs are copied whole: runStart marks the first byte not yet copied, and each
    // escape flushes the run before it.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        // An unescaped quote or control byte means the content is not the inside of one
        // well-formed string.
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\')
            continue;
        out.append(content.data() + runStart, i - runStart);
        unsigned codePoint = 0;
        // readEscape moves `i` to the escape's last byte, so the next run starts right after it.
        if (!readEscape(content, i, codePoint))
            return false;
        appendUtf8(out, codePoint);
        runStart = i + 1;
    }
    // Flushes the run after the last escape; content with no escape is copied in one append, and
    // empty content gives an empty string.
    out.append(content.data() + runStart, content.size() - runStart);
    return true;
}

bool decodeJsonStringUtf16(std::string_view content, char16_t* out, std::size_t& written)
{
    // Writes forward from `out`; the caller must give room for content.size() code units.
    char16_t* next = out;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const auto c = static_cast<unsigned char>(content[i]);
        // Printable ASCII other than a backslash or a quote maps to one unit unchanged.
        if (c >= 0x20 && c < 0x80 && c != '\\' && c != '"') {
            *next++ = char16_t(c);
            continue;
        }
        // Escaped letters (\u0159) are most of what a Czech text holds besides plain ones: one code unit each.
        unsigned codePoint = c;
        if (c == '\\' && i + 1 < content.size() && content[i + 1] == 'u' && readHex4(content, i + 2, codePoint)
            && (codePoint < 0xD800 || codePoint > 0xDFFF)) {
            *next++ = char16_t(codePoint);
            i += 5;
            continue;
        }
        codePoint = c;
        if (c >= 0x80) {
            if (!readUtf8Sequence(content, i, codePoint))
                return false;
        } else if (c == '\\') {
            if (!readEscape(content, i, codePoint))
                return false;
        } else if (c == '"' || c < 0x20) {
            return false;
        }
        // Every form takes at least as many bytes as the code units it yields, so `out` never overflows.
        if (codePoint >= 0x10000) {
            *next++ = char16_t(0xD800 + ((codePoint - 0x10000) >> 10));
            *next++ = char16_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            *next++ = char16_t(codePoint);
        }
    }
    written = std::size_t(next - out);
    return true;
}

// Scans each byte once; empty content is plain.
bool isPlainJsonString(std::string_view content)
{
    for (const char c : content) {
        if (c == '\\' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

bool valueByShape(const CellShape& shape, std::string_view cell, ValueToken& value)
{
    // A shape not yet learnt never matches, and a cell shorter than prefix plus suffix cannot hold
    // both.
    if (!shape.known || cell.size() < shape.prefix.size() + shape.suffix.size())
        return false;
    if (std::memcmp(cell.data(), shape.prefix.data(), shape.prefix.size()) != 0
        || std::memcmp(cell.data() + cell.size() - shape.suffix.size(), shape.suffix.data(), shape.suffix.size()) != 0)
        return false;
    // Whatever lies between the prefix and the suffix is the value token: with prefix {"Value":
    // and suffix }, the cell {"Value":"abc"} yields the token "abc" and the String content abc.
    const std::string_view token =
        cell.substr(shape.prefix.size(), cell.size() - shape.prefix.size() - shape.suffix.size());
    if (token == "null") {
        value = {ValueToken::Kind::Null, {}};
        return true;
    }
    // Only the outer quotes are checked; the content is returned undecoded.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        value = {ValueToken::Kind::String, token.substr(1, token.size() - 2)};
        return true;
    }
    if (isNumberText(token)) {
        value = {ValueToken::Kind::Number, token};
        return true;
    }
    // Any other token, such as a boolean, an object or an array, falls back to a full read.
    return false;
}

} // namespace JsonReading
