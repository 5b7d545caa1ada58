/*
 * Collects an answer's bytes under a fixed limit, reserving ahead in steps that Space derives from
 * the announced length and the current capacity.
 */
#include "protocol/AnswerBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t FirstUnknownBytes = std::size_t(64) << 10;
} // namespace

bool AnswerBuffer::Expect(std::size_t announced)
{
    if (announced > m_limit)
        return false;
    m_expected = announced;
    return true;
}

char* AnswerBuffer::Space(std::size_t count)
{
    const std::size_t size = m_buffer.size();
    // Written as a subtraction so that size plus count cannot overflow; size never exceeds the
    // limit, because every growth is checked here.
    if (count > m_limit - size)
        return nullptr;
    const std::size_t needed = size + count;
    const std::size_t capacity = m_buffer.capacity();
    if (needed > capacity || m_buffer.data() == nullptr) {
        std::size_t grown = 0;
        // With 256 MiB announced: 1 MiB first, then 2, 4 and so on, capped at 256. With nothing
        // announced: 64 KiB, then 96, then 144. The reservation is always at least what is needed
        // and at most the limit.
        if (capacity == 0)
            grown = m_expected > 0 ? std::min(m_expected, UpFrontBytes) : FirstUnknownBytes;
        else if (m_expected >= needed)
            grown = std::min(m_expected, capacity * 2);
        else
            grown = capacity + capacity / 2;
        m_buffer.reserve(std::min(std::max(grown, needed), m_limit));
    }
    return m_buffer.appendSpace(count); // within the capacity now, so it does not grow again
}

bool AnswerBuffer::Append(const char* bytes, std::size_t count)
{
    char* space = Space(count);
    if (space == nullptr)
        return false;
    if (count > 0)
        std::memcpy(space, bytes, count);
    m_buffer.commit(count);
    return true;
}
