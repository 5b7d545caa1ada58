#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

// A small generator whose sequence is the same on every platform and library (the standard distributions are
// not), so the demo data follows from the seed alone.
class DemoRandom final
{
public:
    explicit DemoRandom(quint64 seed, quint64 stream = 0) : m_state(seed * 0x9E3779B97F4A7C15ull + stream * 0xD1B54A32D192ED03ull + 1) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1 (n > 0).
    int below(int n) { return int(next() % quint64(n)); }
    // A number from lo to hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // A number from 0 (included) to 1 (excluded).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[std::size_t(below(int(items.size())))]; }

private:
    quint64 m_state;
};
