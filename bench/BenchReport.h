#pragma once

#include <optional>
#include <string>
#include <vector>

// The result table of a benchmark: each figure beside the baseline measured in the same run, the ratio and
// the target, with PASS or MISS for the figures that have a target.
class BenchReport final
{
public:
    explicit BenchReport(std::string title) : m_title(std::move(title)) {}

    // A figure checked against its target; `met` says whether the target holds.
    void addTarget(std::string measure, std::string value, std::string baseline, double ratio,
                   std::string target, bool met);
    // A figure printed for information only.
    void addInfo(std::string measure, std::string value, std::string baseline = {},
                 std::optional<double> ratio = std::nullopt);

    void print() const;
    [[nodiscard]] bool allTargetsMet() const;

    // "12.3 ms", "45.6 MB", "789 MB/s"
    [[nodiscard]] static std::string milliseconds(double seconds);
    [[nodiscard]] static std::string megabytes(double bytes);
    [[nodiscard]] static std::string megabytesPerSecond(double bytesPerSecond);
    // A target as text: limit("<=", 2.5) gives "<= 2.5", limit(">=", 150, " MB/s") gives ">= 150 MB/s".
    [[nodiscard]] static std::string limit(const char* comparison, double value, const char* unit = "");

private:
    struct Row
    {
        std::string measure;
        std::string value;
        std::string baseline;
        std::optional<double> ratio;
        std::string target;
        std::optional<bool> met;
    };

    std::string m_title;
    std::vector<Row> m_rows;
};
