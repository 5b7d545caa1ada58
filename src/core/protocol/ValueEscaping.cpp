/*
 * Converts string values between plain text and JSON escaped form. EscapeValue and UnescapeValue
 * work on the QString code units of a single value. EscapeRequestBody walks a whole compact UTF-8
 * JSON text, copying everything outside strings as it is and rewriting the content of each string
 * as printable ASCII. Inside strings it decodes existing escapes and UTF-8 sequences to code units
 * or code points, then writes them again through appendBodyUnit and appendBodyCodePoint.
 */
#include "protocol/ValueEscaping.h"

#include "protocol/KorvexError.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

template <typename Out>
void appendUnicodeEscape(Out& out, unsigned value)
{
    out.push_back('\\');
    out.push_back('u');
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(HexDigits[(value >> shift) & 15]);
}

// The short escape of a control character, or 0 when it has none.
constexpr char shortEscape(unsigned c)
{
    switch (c) {
    case 8: return 'b';
    case 9: return 't';
    case 10: return 'n';
    case 12: return 'f';
    case 13: return 'r';
    default: return 0;
    }
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Writes one UTF-16 code unit of a string value the way the request body carries it.
void appendBodyUnit(std::string& out, unsigned unit)
{
    if (const char e = shortEscape(unit)) {
        out.push_back('\\');
        out.push_back(e);
    } else if (unit == '"' || unit == '\\' || unit == '/') {
        out.push_back('\\');
        out.push_back(char(unit));
    } else if (unit < 32 || unit > 126) {
        appendUnicodeEscape(out, unit);
    } else {
        out.push_back(char(unit));
    }
}

void appendBodyCodePoint(std::string& out, unsigned codePoint)
{
    if (codePoint > 0xFFFF) {
        codePoint -= 0x10000;
        appendUnicodeEscape(out, 0xD800 + (codePoint >> 10));
        appendUnicodeEscape(out, 0xDC00 + (codePoint & 0x3FF));
    } else {
        appendBodyUnit(out, codePoint);
    }
}

// Decodes one UTF-8 sequence starting at `i` (which it advances); malformed input gives U+FFFD.
unsigned decodeUtf8(std::string_view s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    int length = 0;
    unsigned codePoint = 0;
    // The lead byte sets how many continuation bytes follow and supplies the high bits. 0xC0 and
    // 0xC1 are refused because they could only start an overlong form.
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        codePoint = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 2;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 1;
        codePoint = lead & 0x1F;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < length; ++k) {
        // When a continuation byte is missing, `i` stops at that byte, so it is decoded on its own
        // next.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // A code point that a shorter sequence could have carried, one beyond U+10FFFF, or a surrogate
    // half is replaced as well.
    const bool overlong = (length == 2 && codePoint < 0x800) || (length == 3 && codePoint < 0x10000);
    if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0xFFFD;
    return codePoint;
}

bool plainBodyByte(unsigned char c) { return c >= 32 && c <= 126 && c != '"' && c != '\\' && c != '/'; }

} // namespace

QString EscapeValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4 + 8);
    for (const QChar ch : text) {
        const unsigned unit = ch.unicode();
        if (const char e = shortEscape(unit)) {
            out += u'\\';
            out += QLatin1Char(e);
        } else if (unit == '"' || unit == '/' || unit == '\\') {
            out += u'\\';
            out += ch;
        } else if (unit < 32 || unit >= 128) {
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(HexDigits[(unit >> shift) & 15]);
        } else {
            out += ch;
        }
    }
    return out;
}

QString UnescapeValue(const QString& text)
{
    // A text without a leading quote is wrapped in quotes. One that starts with a quote must also
    // end with one.
    const QString quoted = text.startsWith(u'"') ? text : u'"' + text + u'"';
    const auto fail = [&text]() {
        return KorvexError(QStringLiteral("The value %1 is not a valid JSON string.").arg(text.left(200)));
    };
    if (quoted.size() < 2 || !quoted.endsWith(u'"'))
        throw fail();
    QString out;
    out.reserve(quoted.size());
    const qsizetype end = quoted.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const char16_t c = quoted[i].unicode();
        if (c == u'"' || c < 0x20)
            throw fail();
        if (c != u'\\') {
            out += QChar(c);
            continue;
        }
        if (++i >= end)
            throw fail();
        switch (quoted[i].unicode()) {
        case u'"': out += u"\\\""; break;
        case u'\\': out += u'\\'; break;
        case u'/': out += u'/'; break;
        case u'b': out += u'\b'; break;
        case u'f': out += u'\f'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'u': {
            // Four hex digits must come before the closing quote. They give one UTF-16 code unit,
            // so a surrogate pair decodes as two units.
            if (i + 4 >= end)
                throw fail();
            unsigned value = 0;
            for (int k = 1; k <= 4; ++k) {
                const int digit = hexValue(quoted[i + k].unicode());
                if (digit < 0)
                    throw fail();
                value = value * 16 + unsigned(digit);
            }
            i += 4;
            if (value == '"')
                out += u"\\\"";
            else
                out += QChar(char16_t(value));
            break;
        }
        default:
            throw fail();
        }
    }
    return out;
}

std::string EscapeRequestBody(std::string_view json)
{
    std::string out;
    out.reserve(json.size() + json.size() / 8 + 16);
    std::size_t i = 0;
    bool inString = false;
    while (i < json.size()) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (!inString) {
            // Outside a string, everything up to and including the next quote is copied as it is.
            // When no quote is left, the rest is copied and the loop ends.
            const std::size_t quote = json.find('"', i);
            const std::size_t stop = quote == std::string_view::npos ? json.size() : quote + 1;
            out.append(json.data() + i, stop - i);
            i = stop;
            inString = quote != std::string_view::npos;
            continue;
        }
        if (plainBodyByte(c)) {
            const std::size_t start = i;
            while (i < json.size() && plainBodyByte(static_cast<unsigned char>(json[i])))
                ++i;
            out.append(json.data() + start, i - start);
            continue;
        }
        if (c == '"') {
            out.push_back('"');
            inString = false;
            ++i;
        } else if (c == '\\' && i + 1 < json.size()) {
            const char e = json[i + 1];
            i += 2;
            unsigned unit = 0;
            switch (e) {
            case 'b': unit = 8; break;
            case 't': unit = 9; break;
            case 'n': unit = 10; break;
            case 'f': unit = 12; break;
            case 'r': unit = 13; break;
            case 'u':
                for (int k = 0; k < 4 && i < json.size(); ++k, ++i) {
                    const int digit = hexValue(char16_t(static_cast<unsigned char>(json[i])));
                    unit = unit * 16 + unsigned(digit < 0 ? 0 : digit);
                }
                break;
            default: unit = static_cast<unsigned char>(e); break; // \" \\ \/
            }
            appendBodyUnit(out, unit);
        } else if (c < 0x80) {
            appendBodyUnit(out, c);
            ++i;
        } else {
            appendBodyCodePoint(out, decodeUtf8(json, i));
        }
    }
    return out;
}
