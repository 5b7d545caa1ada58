#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

// The dictionary's built-in table: 159 keys in a fixed order, each with a Czech, a Slovak and an English text.
// Each language sits in its own source file as (key, text) rows in the same order.
namespace BuiltInTexts {

inline constexpr std::size_t Count = 159;

struct Row
{
    QStringView key;
    QStringView text;
};
using Table = std::array<Row, Count>;

[[nodiscard]] const Table& Czech();
[[nodiscard]] const Table& Slovak();
[[nodiscard]] const Table& English();

} // namespace BuiltInTexts
