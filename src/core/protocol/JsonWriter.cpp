/*
 * Emits JSON tokens straight into one string. Each value call first runs separate(), which adds a
 * comma unless the value opens a container or follows a key, and then writes its text. Nothing is
 * validated, so matching begin/end calls and keys is left to the caller.
 */
#include "protocol/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {
// Bytes that need an escape inside a JSON string; everything else, UTF-8 included, is copied as it is.
constexpr bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
} // namespace

void JsonWriter::key(std::string_view name)
{
    // Names get the same escaping as values; m_pendingValue then keeps the next value's separate()
    // from putting a comma after the colon.
    separate();
    appendString(name);
    m_out.push_back(':');
    m_pendingValue = true;
}

void JsonWriter::string(std::string_view utf8)
{
    separate();
    appendString(utf8);
}

void JsonWriter::appendString(std::string_view utf8)
{
    m_out.push_back('"');
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (!needsEscape(c))
            continue;
        // Flushes the plain run before the escape, so text with no special bytes is appended in
        // one piece after the loop.
        m_out.append(utf8.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"': m_out.append("\\\""); break;
        case '\\': m_out.append("\\\\"); break;
        case '\b': m_out.append("\\b"); break;
        case '\f': m_out.append("\\f"); break;
        case '\n': m_out.append("\\n"); break;
        case '\r': m_out.append("\\r"); break;
        case '\t': m_out.append("\\t"); break;
        default: {
            static constexpr char hex[] = "0123456789ABCDEF";
            const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            m_out.append(escape, sizeof escape);
        }
        }
    }
    m_out.append(utf8.data() + runStart, utf8.size() - runStart);
    m_out.push_back('"');
}

void JsonWriter::string(const QString& text)
{
    // Most texts are short ASCII; convert into a stack buffer without a heap allocation when possible.
    if (text.size() <= 256) {
        // Each UTF-16 unit below 0x80 is one UTF-8 byte, so an ASCII text of up to 256 units fits
        // byte for byte. Any other text falls back to toUtf8().
        char buffer[256];
        bool ascii = true;
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (units[i] >= 0x80) {
                ascii = false;
                break;
            }
            buffer[i] = char(units[i]);
        }
        if (ascii) {
            string(std::string_view(buffer, std::size_t(text.size())));
            return;
        }
    }
    string(text.toUtf8());
}

void JsonWriter::number(long long value)
{
    separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

void JsonWriter::number(double value)
{
    separate();
    if (!std::isfinite(value)) { // JSON has no infinities; the server's readers take 0 for them
        m_out.push_back('0');
        return;
    }
    char buffer[32];
    // to_chars without a format writes the shortest text that reads back as the same double, which
    // fits in 32 bytes.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

void JsonWriter::boolean(bool value)
{
    separate();
    m_out.append(value ? "true" : "false");
}

void JsonWriter::null()
{
    separate();
    m_out.append("null");
}

void JsonWriter::raw(std::string_view json)
{
    separate();
    m_out.append(json);
}
