#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace JsonReading {

// Remembers the texts a column repeats (company names, centres, currencies, states) by the JSON bytes they came
// from, so that a large table decodes and allocates each such text once and shares it. A column whose texts
// turn out to be mostly different stops being looked up after a short trial, and what is kept is bounded.
class TextInterner final
{
public:
    // The text decoded earlier from this string content; nullptr when there is none.
    [[nodiscard]] const QString* find(std::string_view content);
    // Keeps `text`, decoded from `content`, for the cells that repeat it.
    void remember(std::string_view content, const QString& text);

private:
    static constexpr std::size_t LongestShared = 256; // bytes of JSON; longer texts rarely repeat exactly
    static constexpr std::size_t MostKept = 1024;     // distinct texts remembered
    static constexpr std::size_t Slots = 2048;        // a power of two, at least twice MostKept
    static constexpr int TrialLookups = 512;          // lookups before the column's hit rate is judged
    static constexpr int LeastHitsPerTrial = TrialLookups / 4;

    struct Entry
    {
        std::uint64_t hash = 0;
        std::string content;
        QString text;
    };

    [[nodiscard]] static std::uint64_t hashOf(std::string_view content);
    // The slot holding `content`, or the free slot where it belongs.
    [[nodiscard]] std::size_t slotOf(std::string_view content, std::uint64_t hash) const;

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // 1 + index into m_entries; 0 for a free slot
    int m_lookups = 0;
    int m_hits = 0;
    bool m_off = false;
};

} // namespace JsonReading
