#pragma once

#include "protocol/JsonText.h"

#include <simdjson.h>

#include <cstddef>

struct WalkTotals
{
    std::size_t cells = 0;
    std::size_t touched = 0; // bytes and first characters of the texts read, so no read can be left out
};

// The least any decoder of a browse answer does: every cell of every row visited with simdjson On-Demand, its
// field name and value read as text. The floor the decode and the list are measured against.
[[nodiscard]] WalkTotals WalkEveryCell(simdjson::ondemand::parser& AParser, const JsonText& AJson);
