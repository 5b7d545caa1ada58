/*
 * Collects rows, each a figure with its baseline, an optional ratio and an optional verdict, and
 * prints them as a table whose columns are as wide as their widest cell. Only rows with a verdict
 * decide allTargetsMet; information rows never do.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string formatted(const char* format, double value)
{
    // Text longer than 63 characters is cut by snprintf, which still ends it inside the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void BenchReport::addTarget(std::string measure, std::string value, std::string baseline, double ratio,
                            std::string target, bool met)
{
    m_rows.push_back(
        {std::move(measure), std::move(value), std::move(baseline), ratio, std::move(target), met});
}

void BenchReport::addInfo(std::string measure, std::string value, std::string baseline,
                          std::optional<double> ratio)
{
    // An empty target and no verdict mark the row as information, so print leaves its result cell
    // blank and allTargetsMet passes over it.
    m_rows.push_back({std::move(measure), std::move(value), std::move(baseline), ratio, {}, std::nullopt});
}

void BenchReport::print() const
{
    const std::vector<std::string> headers = {"measure", "value", "baseline", "ratio", "target", "result"};
    std::vector<std::vector<std::string>> cells;
    for (const Row& row : m_rows) {
        // A row with no ratio prints an empty cell; a ratio of 1.234 prints as 1.23.
        cells.push_back({row.measure, row.value, row.baseline, row.ratio ? formatted("%.2f", *row.ratio) : "",
                         row.target, row.met ? (*row.met ? "PASS" : "MISS") : ""});
    }
    std::vector<std::size_t> widths(headers.size());
    for (std::size_t c = 0; c < headers.size(); ++c) {
        widths[c] = headers[c].size();
        for (const auto& line : cells)
            widths[c] = std::max(widths[c], line[c].size());
    }
    const auto printLine = [&](const std::vector<std::string>& line) {
        for (std::size_t c = 0; c < line.size(); ++c)
            std::printf("%s%-*s", c == 0 ? "" : " | ", int(widths[c]), line[c].c_str());
        std::printf("\n");
    };
    std::printf("\n%s\n", m_title.c_str());
    printLine(headers);
    // The rule under the headers is a run of dashes as wide as each column.
    std::vector<std::string> rule;
    for (const std::size_t width : widths)
        rule.emplace_back(width, '-');
    printLine(rule);
    for (const auto& line : cells)
        printLine(line);
    std::printf("\n%s\n", allTargetsMet() ? "All targets met." : "Some targets were missed.");
    std::fflush(stdout);
}

bool BenchReport::allTargetsMet() const
{
    // Only a verdict holding false counts as a miss: an empty optional compares unequal to false,
    // so a report with no targets counts as met.
    return std::none_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.met == false; });
}

std::string BenchReport::milliseconds(double seconds)
{
    return formatted("%.1f ms", seconds * 1000.0);
}

std::string BenchReport::megabytes(double bytes)
{
    // Decimal megabytes: 200 MiB, that is 209,715,200 bytes, prints as "209.7 MB".
    return formatted("%.1f MB", bytes / 1e6);
}

std::string BenchReport::megabytesPerSecond(double bytesPerSecond)
{
    return formatted("%.0f MB/s", bytesPerSecond / 1e6);
}

std::string BenchReport::limit(const char* comparison, double value, const char* unit)
{
    // Ratios with one decimal, speeds in whole units.
    return std::string(comparison) + " " + formatted(*unit == '\0' ? "%.1f" : "%.0f", value) + unit;
}
