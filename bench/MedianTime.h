#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace MedianTimeDetail {

// Wall-clock seconds of one call; what the call returns is destroyed after the clock stops.
template <typename Work> double timeOnce(Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    auto kept = work();
    const auto stop = std::chrono::steady_clock::now();
    static_cast<void>(kept);
    return std::chrono::duration<double>(stop - start).count();
}

} // namespace MedianTimeDetail

// The median wall-clock seconds of `runs` calls of each piece of work. The pieces take turns within each run,
// so that a machine busy with something else slows a figure and its baseline alike. Each piece returns its
// result, which keeps the work from being optimised away.
template <typename... Work>
[[nodiscard]] std::array<double, sizeof...(Work)> MedianSeconds(int runs, Work&&... work)
{
    std::array<std::vector<double>, sizeof...(Work)> seconds;
    for (int run = 0; run < runs; ++run) {
        std::size_t piece = 0;
        ((seconds[piece++].push_back(MedianTimeDetail::timeOnce(work))), ...);
    }
    std::array<double, sizeof...(Work)> medians{};
    for (std::size_t piece = 0; piece < seconds.size(); ++piece) {
        std::sort(seconds[piece].begin(), seconds[piece].end());
        medians[piece] = seconds[piece][seconds[piece].size() / 2];
    }
    return medians;
}
