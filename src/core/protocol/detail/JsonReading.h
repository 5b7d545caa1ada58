#pragma once

// The pieces shared by the decoders that read answers in place with simdjson On-Demand. Only the decoders'
// own source files include this header, so the large JSON library stays out of every other file.

#include "protocol/JsonText.h"
#include "protocol/KorvexError.h"

#include <QString>

#include <simdjson.h>

#include <memory>
#include <string_view>

namespace JsonReading {

namespace od = simdjson::ondemand;

[[noreturn]] void fail(simdjson::error_code error, const char* reading);
[[noreturn]] void fail(const QString& message);

template <typename T>
T take(simdjson::simdjson_result<T>&& result, const char* reading)
{
    T value;
    if (const auto error = std::move(result).get(value))
        fail(error, reading);
    return value;
}

// A document being read, with a parser of its own for as long as it is read, and where the readable bytes of the
// buffer end.
class Document final
{
public:
    explicit Document(const JsonText& json);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    [[nodiscard]] od::document& doc() { return m_doc; }
    [[nodiscard]] const char* paddedEnd() const { return m_paddedEnd; }
    [[nodiscard]] bool isNull();
    // The root, which must be an object.
    [[nodiscard]] od::object rootObject(const char* what);

private:
    std::unique_ptr<od::parser> m_parser;
    od::document m_doc;
    const char* m_paddedEnd = nullptr;
};

// Opens a nested slice of a document (a part read out of order) with a parser of its own.
class SliceDocument final
{
public:
    SliceDocument(std::string_view slice, const char* paddedEnd);
    ~SliceDocument();
    SliceDocument(const SliceDocument&) = delete;
    SliceDocument& operator=(const SliceDocument&) = delete;
    [[nodiscard]] od::document& doc() { return m_doc; }

private:
    std::unique_ptr<od::parser> m_parser;
    od::document m_doc;
};

// Typed member reading with messages that name the member.
[[nodiscard]] QString readText(od::value value, std::string_view member);
[[nodiscard]] std::string_view readTextView(od::value value, std::string_view member);
[[nodiscard]] bool readBool(od::value value, std::string_view member);
[[nodiscard]] qint32 readInt32(od::value value, std::string_view member);
[[nodiscard]] qint64 readInt64(od::value value, std::string_view member);
[[nodiscard]] double readDouble(od::value value, std::string_view member);
// The raw JSON text of any value (objects and arrays whole), trimmed.
[[nodiscard]] std::string_view rawText(od::value value, const char* reading);
[[nodiscard]] std::string_view trimmedToken(std::string_view token);

[[nodiscard]] inline QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace JsonReading
