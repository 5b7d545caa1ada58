#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace DemoFeatures {

enum class GraphKind { Bars, Line, Pie };

// The numbers a graph shows: one value per label, in order.
struct GraphSeries
{
    QString title;
    QString unit; // shown after the largest value, e.g. "tis. Kč"
    QStringList labels;
    QList<double> values;
};

// Draws the series as a PNG picture of exactly `size` pixels (any size from 1 × 1 up; the caller limits it).
[[nodiscard]] QByteArray GraphPicture(GraphKind kind, const GraphSeries& series, QSize size);

} // namespace DemoFeatures
