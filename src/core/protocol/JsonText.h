#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <string_view>

// Bytes received from the server in a buffer followed by the zeroed padding the JSON reader needs, so that
// answers and slices of them are read in place and never copied again.
class PaddedBuffer final
{
public:
    static constexpr std::size_t Padding = 64;

    PaddedBuffer() = default;
    explicit PaddedBuffer(std::size_t capacity) { reserve(capacity); }
    PaddedBuffer(const PaddedBuffer&) = delete;
    PaddedBuffer& operator=(const PaddedBuffer&) = delete;
    PaddedBuffer(PaddedBuffer&&) noexcept = default;
    PaddedBuffer& operator=(PaddedBuffer&&) noexcept = default;

    static PaddedBuffer fromBytes(std::string_view bytes);

    // Makes room for at least `capacity` bytes of content; the content already held is kept. The room is
    // address space until it is written.
    void reserve(std::size_t capacity);
    // Space for `count` more bytes at the end; commit() what was written there.
    [[nodiscard]] char* appendSpace(std::size_t count);
    void commit(std::size_t count);
    void append(std::string_view bytes);

    [[nodiscard]] const char* data() const { return m_data.get(); }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }
    [[nodiscard]] std::string_view view() const { return {m_data.get(), m_size}; }

private:
    struct Free
    {
        void operator()(char* bytes) const noexcept;
    };
    std::unique_ptr<char[], Free> m_data; // from malloc, so that growing can move pages instead of copying bytes
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// A JSON value as text inside a padded buffer that it shares: the answer of a call is a slice of the body
// that carried it, readable in place.
class JsonText final
{
public:
    JsonText() = default;
    explicit JsonText(std::shared_ptr<const PaddedBuffer> buffer);
    JsonText(std::shared_ptr<const PaddedBuffer> buffer, std::string_view slice);
    // Copies the text into a buffer of its own (tests, files, small documents).
    static JsonText copyOf(std::string_view text);
    static JsonText copyOf(const QByteArray& text) { return copyOf(std::string_view(text.constData(), text.size())); }

    [[nodiscard]] std::string_view text() const { return m_text; }
    [[nodiscard]] bool isEmpty() const { return m_text.empty(); }
    // Readable bytes from the start of the text to the end of the buffer's padding.
    [[nodiscard]] std::size_t readableCapacity() const;
    [[nodiscard]] const std::shared_ptr<const PaddedBuffer>& buffer() const { return m_buffer; }
    [[nodiscard]] QByteArray toByteArray() const { return QByteArray(m_text.data(), qsizetype(m_text.size())); }

private:
    std::shared_ptr<const PaddedBuffer> m_buffer;
    std::string_view m_text;
};
