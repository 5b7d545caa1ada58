/*
 * Reports a broken fuzz property on stderr, shortening the detail to 2,000 characters with " ..."
 * when cut. It then aborts.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

void FuzzFail(std::string_view what, std::string_view detail)
{
    constexpr std::size_t Shown = 2000;
    std::fprintf(stderr, "\nFUZZ FINDING: %.*s\n", int(what.size()), what.data());
    if (!detail.empty()) {
        const std::size_t length = detail.size() < Shown ? detail.size() : Shown;
        std::fprintf(stderr, "  %.*s%s\n", int(length), detail.data(), detail.size() > Shown ? " ..." : "");
    }
    // The flush comes before abort so that the message is not lost when the process ends.
    std::fflush(stderr);
    std::abort();
}
