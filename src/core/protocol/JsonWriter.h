#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// A compact JSON writer appending to one string, fast enough for the largest tables the server sends.
// Strings are written as UTF-8 with the standard escapes; the caller places the commas and the nesting through
// begin/end calls, and the writer keeps track of where a comma is due.
class JsonWriter final
{
public:
    JsonWriter() = default;
    explicit JsonWriter(std::size_t reserve) { m_out.reserve(reserve); }

    void beginObject() { separate(); m_out.push_back('{'); m_first = true; }
    void endObject() { m_out.push_back('}'); m_first = false; }
    void beginArray() { separate(); m_out.push_back('['); m_first = true; }
    void endArray() { m_out.push_back(']'); m_first = false; }
    // A member name; the next value written is its value.
    void key(std::string_view name);

    void string(std::string_view utf8);
    void string(const QString& text);
    void string(const QByteArray& utf8) { string(std::string_view(utf8.constData(), std::size_t(utf8.size()))); }
    void number(long long value);
    void number(double value);
    void boolean(bool value);
    void null();
    // Inserts JSON text that is already well formed.
    void raw(std::string_view json);
    // Inserts the opening of an object that ends with a member name and its colon ({"a":1,"b":); the next
    // value written belongs to that member.
    void rawOpening(std::string_view json)
    {
        separate();
        m_out.append(json);
        m_pendingValue = true;
    }
    // Inserts text that closes what rawOpening began (,"c":2}).
    void rawClosing(std::string_view json)
    {
        m_out.append(json);
        m_first = false;
    }

    [[nodiscard]] const std::string& text() const { return m_out; }
    [[nodiscard]] std::string take() { return std::move(m_out); }

private:
    void appendString(std::string_view utf8);
    void separate()
    {
        if (!m_first && m_pendingValue == false) m_out.push_back(',');
        m_first = false;
        m_pendingValue = false;
    }

    std::string m_out;
    bool m_first = true;
    bool m_pendingValue = false; // a key was written and its value comes next
};
