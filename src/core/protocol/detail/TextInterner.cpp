/*
 * Interns short decoded texts in an open-addressed table keyed by their JSON bytes. slotOf probes
 * linearly from the hash, find returns the shared QString and counts hits over a trial, and
 * remember stores a new text in the free slot that find's probe reaches. The table is allocated on
 * the first find, so remember does nothing until find has run. A failed trial frees everything and
 * turns the interner off for good.
 */
#include "protocol/detail/TextInterner.h"

#include <cstring>

namespace JsonReading {

std::uint64_t TextInterner::hashOf(std::string_view content)
{
    // Eight bytes at a time, each word mixed in by a multiply; short texts are what this is for.
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ULL;
    // Seeding with the length keeps apart texts that differ only by trailing zero bytes; a tail of
    // fewer than eight bytes is copied into a zeroed word.
    std::uint64_t hash = content.size() * Multiplier;
    std::size_t at = 0;
    for (; at + 8 <= content.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, content.data() + at, 8);
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    }
    if (at < content.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, content.data() + at, content.size() - at);
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    }
    return hash;
}

std::size_t TextInterner::slotOf(std::string_view content, std::uint64_t hash) const
{
    // Slots is a power of two, so the mask wraps the probe. The loop always ends because MostKept
    // leaves at least half the slots free.
    for (std::size_t slot = std::size_t(hash) & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0)
            return slot;
        const Entry& entry = m_entries[held - 1];
        if (entry.hash == hash && entry.content == content)
            return slot;
    }
}

const QString* TextInterner::find(std::string_view content)
{
    if (m_off || content.size() > LongestShared)
        return nullptr;
    if (m_slots.empty())
        m_slots.assign(Slots, 0);
    const std::uint32_t held = m_slots[slotOf(content, hashOf(content))];
    if (m_lookups < TrialLookups) {
        m_hits += held != 0 ? 1 : 0;
        // After 512 lookups, fewer than 128 hits turns the column off.
        if (++m_lookups == TrialLookups && m_hits < LeastHitsPerTrial) {
            m_off = true;
            m_entries = {};
            m_slots = {};
            return nullptr;
        }
    }
    return held != 0 ? &m_entries[held - 1].text : nullptr;
}

void TextInterner::remember(std::string_view content, const QString& text)
{
    if (m_off || content.size() > LongestShared || m_entries.size() >= MostKept || m_slots.empty())
        return;
    const std::uint64_t hash = hashOf(content);
    const std::size_t slot = slotOf(content, hash);
    // Already held: the first text kept for a content stays.
    if (m_slots[slot] != 0)
        return;
    m_entries.push_back({hash, std::string(content), text});
    m_slots[slot] = std::uint32_t(m_entries.size());
}

} // namespace JsonReading
