#pragma once

#include "erp/features/GraphPictures.h"
#include "protocol/ResultTable.h"

#include <QString>

#include <set>

struct DemoGraph;

// What a demo graph shows: which column of its browse is grouped and which is summed, and the numbers that
// come out for a table of records.
namespace DemoFeatures {

struct GraphRecipe
{
    GraphKind kind = GraphKind::Bars;
    QString groupBy;    // the column whose values (or months, for a date column) make the labels
    QString sum;        // the column summed per label; empty: records are counted
    int top = 0;        // above 0: only the largest labels, in descending order
};

[[nodiscard]] GraphRecipe RecipeOf(const DemoGraph& graph);
// The series of `recipe` over the rows of `table` that `rows` lists (all rows when it is null).
[[nodiscard]] GraphSeries SeriesOf(const QString& title, const GraphRecipe& recipe, const ResultTable& table,
                                   const std::set<int>* rows);

} // namespace DemoFeatures
