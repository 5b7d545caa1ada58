#pragma once

#include <cstdint>

// A small deterministic generator (splitmix64), so that generated data is the same on every machine and
// every standard library.
class SeededRandom final
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

    [[nodiscard]] std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [low, high].
    [[nodiscard]] int between(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    // True with the chance of one in `n`.
    [[nodiscard]] bool oneIn(int n) { return next() % std::uint64_t(n) == 0; }

private:
    std::uint64_t m_state;
};
