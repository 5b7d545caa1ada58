#pragma once

#include "protocol/JsonText.h"

#include <cstddef>

// The body of an answer as it arrives. It grows with the bytes that really came, not with the length the
// server claims: a header announcing 256 MiB reserves at most UpFrontBytes until the bytes follow. Growing
// towards a known length it doubles (capped at that length), without one by half; a large buffer grows by
// remapping its pages (PaddedBuffer), so receiving an answer holds little more than the answer.
class AnswerBuffer final
{
public:
    // The most reserved before any byte of the answer has come.
    static constexpr std::size_t UpFrontBytes = std::size_t(1) << 20;

    explicit AnswerBuffer(std::size_t limit) : m_limit(limit) {}

    // The length the server announced, which growth aims at; false when it is over the limit.
    [[nodiscard]] bool Expect(std::size_t announced);
    // Room for `count` more bytes at the end; null when they would take the answer over the limit.
    [[nodiscard]] char* Space(std::size_t count);
    void Commit(std::size_t count) { m_buffer.commit(count); }
    // Appends the bytes; false when they would take the answer over the limit (and nothing is appended).
    [[nodiscard]] bool Append(const char* bytes, std::size_t count);

    [[nodiscard]] std::size_t size() const { return m_buffer.size(); }
    [[nodiscard]] std::size_t limit() const { return m_limit; }
    [[nodiscard]] PaddedBuffer Take() { return std::move(m_buffer); }

private:
    PaddedBuffer m_buffer;
    std::size_t m_limit;
    std::size_t m_expected = 0;
};
