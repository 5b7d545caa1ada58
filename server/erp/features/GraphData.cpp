/*
 * Turns a demo graph and a table of records into labelled numbers for drawing. RecipeOf maps the
 * graph's id to a chart kind, a grouping column, an optional summed column and an optional top
 * count. SeriesOf groups the chosen rows by that column, by month for date columns and by display
 * value otherwise, then sums the column or counts the records.
 */
#include "erp/features/GraphData.h"

#include "erp/DemoErpData.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DemoFeatures {

GraphRecipe RecipeOf(const DemoGraph& graph)
{
    // Ids not listed fall back to bars counting records by "Stav".
    switch (graph.id) {
    case 1: return {GraphKind::Bars, u"DatumVystaveni"_s, u"Celkem"_s, 0};
    case 2: return {GraphKind::Pie, u"Stav"_s, {}, 0};
    case 3: return {GraphKind::Bars, u"Odberatel"_s, u"Celkem"_s, 8};
    case 4: return {GraphKind::Pie, u"Typ"_s, {}, 0};
    case 5: return {GraphKind::Pie, u"Stav"_s, u"Hodnota"_s, 0};
    case 6: return {GraphKind::Bars, u"Druh"_s, u"Dni"_s, 0};
    case 7: return {GraphKind::Line, u"DatumVystaveni"_s, u"Celkem"_s, 0};
    case 8: return {GraphKind::Line, u"DatumPrijeti"_s, u"Celkem"_s, 0};
    default: return {GraphKind::Bars, u"Stav"_s, {}, 0};
    }
}

namespace {

// Only double and qint64 values count; any other value adds 0.
double Amount(const FieldValue& value)
{
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<qint64>(&value))
        return double(*i);
    return 0.0;
}

} // namespace

GraphSeries SeriesOf(const QString& title, const GraphRecipe& recipe, const ResultTable& table,
                     const std::set<int>* rows)
{
    GraphSeries series;
    series.title = title;
    // A missing group column gives a series with only the title. A missing sum column makes sum
    // -1, so the records are counted instead.
    const int group = table.FindField(recipe.groupBy);
    const int sum = recipe.sum.isEmpty() ? -1 : table.FindField(recipe.sum);
    if (group < 0)
        return series;
    const ResultField& groupField = table.field(group);
    const bool byMonth = IsDateTimeKind(groupField.dataType);
    const bool money = sum >= 0 && (table.field(sum).dataType == TFieldType::ftCurrency);
    // Currency sums are divided by 1000 to match the unit, so 12 500 becomes 12.5.
    const double scale = money ? 1000.0 : 1.0;
    series.unit = money ? u"tis. Kč"_s : (sum >= 0 ? table.field(sum).displayLabel : u"záznamů"_s);

    // Months: the twelve months up to the demo's "today", oldest first, each present even when empty.
    QMap<QString, double> totals;
    QStringList order;
    if (byMonth) {
        // Twelve keys run from 11 months before the reference date up to its month. Dates outside
        // that window, and non-date values, are skipped.
        const QDate last = DemoErpData::referenceDate();
        for (int back = 11; back >= 0; --back) {
            const QDate month = last.addMonths(-back);
            const QString key = month.toString(u"yyyy-MM"_s);
            order.push_back(key);
            totals.insert(key, 0.0);
        }
    }
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (rows != nullptr && rows->count(row) == 0)
            continue;
        QString key;
        if (byMonth) {
            const auto* date = std::get_if<TDateTime>(&table.value(row, group));
            if (date == nullptr)
                continue;
            key = date->date().toString(u"yyyy-MM"_s);
            if (!totals.contains(key))
                continue;
        } else {
            const QString plain = table.PlainText(row, group);
            // The key is the value map's text for the plain value, the plain value itself when
            // unmapped, or a placeholder when empty. Plain values that map to the same text merge
            // into one key.
            key = groupField.valueMap.value(plain, plain.isEmpty() ? u"(nezadáno)"_s : plain);
        }
        totals[key] += sum >= 0 ? Amount(table.value(row, sum)) / scale : 1.0;
    }
    if (!byMonth) {
        // QMap keys come in ascending order. A top count re-sorts them by total, largest first,
        // and keeps that many; std::sort leaves ties in no fixed order.
        order = totals.keys();
        if (recipe.top > 0) {
            std::sort(order.begin(), order.end(),
                      [&](const QString& a, const QString& b) { return totals.value(a) > totals.value(b); });
            order = order.mid(0, recipe.top);
        }
    }
    for (const QString& key : order) {
        // "2024-03" becomes the label "3/24".
        series.labels.push_back(byMonth ? QDate::fromString(key, u"yyyy-MM"_s).toString(u"M/yy"_s)
                                        : key);
        series.values.push_back(totals.value(key));
    }
    return series;
}

} // namespace DemoFeatures
