#pragma once

#include "protocol/ResultTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The rows of a table as the core's dataset writer writes them, each kept as its own slice of one text, so an
// answer showing any selection of the rows in any order is put together by copying, not written anew.
class DemoRowTexts final
{
public:
    [[nodiscard]] static std::shared_ptr<const DemoRowTexts> Build(const ResultTable& table);

    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] std::string_view row(int index) const
    {
        const auto& [begin, length] = m_rows[std::size_t(index)];
        return std::string_view(m_text).substr(begin, length);
    }

private:
    std::string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_rows; // where each row's array begins, and its length
};
