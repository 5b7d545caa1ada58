#include "protocol/JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

PaddedBuffer PaddedBuffer::fromBytes(std::string_view bytes)
{
    PaddedBuffer buffer(bytes.size());
    buffer.append(bytes);
    return buffer;
}

void PaddedBuffer::Free::operator()(char* bytes) const noexcept
{
    std::free(bytes);
}

void PaddedBuffer::reserve(std::size_t capacity)
{
    if (capacity <= m_capacity && m_data)
        return;
    // realloc keeps the content, and a large block grows by remapping its pages rather than by a copy beside
    // the old one. The new room is not zeroed: room never written is never touched, so it costs address space,
    // not memory. Only the padding behind the content is zeroed (here and on every commit).
    auto* grown = static_cast<char*>(std::realloc(m_data.get(), capacity + Padding));
    if (grown == nullptr)
        throw std::bad_alloc();
    (void)m_data.release();
    m_data.reset(grown);
    std::memset(grown + m_size, 0, Padding);
    m_capacity = capacity;
}

char* PaddedBuffer::appendSpace(std::size_t count)
{
    if (m_size + count > m_capacity || !m_data)
        reserve(std::max(m_size + count, m_capacity + m_capacity / 2));
    return m_data.get() + m_size;
}

void PaddedBuffer::commit(std::size_t count)
{
    if (!m_data)
        return;
    m_size += std::min(count, m_capacity - m_size);
    std::memset(m_data.get() + m_size, 0, Padding);
}

void PaddedBuffer::append(std::string_view bytes)
{
    char* space = appendSpace(bytes.size());
    if (!bytes.empty())
        std::memcpy(space, bytes.data(), bytes.size());
    commit(bytes.size());
}

JsonText::JsonText(std::shared_ptr<const PaddedBuffer> buffer) : m_buffer(std::move(buffer))
{
    if (m_buffer)
        m_text = m_buffer->view();
}

JsonText::JsonText(std::shared_ptr<const PaddedBuffer> buffer, std::string_view slice)
    : m_buffer(std::move(buffer)), m_text(slice)
{
}

JsonText JsonText::copyOf(std::string_view text)
{
    return JsonText(std::make_shared<const PaddedBuffer>(PaddedBuffer::fromBytes(text)));
}

std::size_t JsonText::readableCapacity() const
{
    if (!m_buffer || !m_buffer->data())
        return 0;
    const std::size_t offset = std::size_t(m_text.data() - m_buffer->data());
    return m_buffer->capacity() + PaddedBuffer::Padding - offset;
}
