/*
 * Answers "GetGraph". It finds the graph by its numeric IDGraph, checks X and Y and scales them to
 * at most MaxGraphSide, and takes the graph's browse table from the session. It narrows the rows
 * by IDFilter and, for a graph that asks a question, keeps only the rows of the picked
 * organisation. On the first call of such a graph it answers with the question browse as
 * trtRequest, and on the repeated call it reads the picked row. The remaining rows go through
 * SeriesOf and GraphPicture and come back as a PNG stream; any failure along the way gives an
 * error answer.
 */
#include "erp/features/GraphAnswers.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/GraphData.h"
#include "erp/features/RequestValues.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

// "X" and "Y" as the client writes them: the shortest form of a number, with either decimal separator.
std::optional<double> ParseSide(QString text)
{
    // "800,0" reads as 800. Values below 1, NaN and infinities are rejected, so "0.5" fails.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 1.0)
        return std::nullopt;
    return value;
}

// Rows of the graph's table kept by the graph's filter: a special browse's selection, or a state key.
std::optional<std::set<int>> FilteredRows(const DemoErpData& data, const ResultTable& table,
                                          const DemoBrowse& graphBrowse, const QString& filter, QString& error)
{
    // An empty filter or "0" means all rows. nullopt is also returned on failure with error set,
    // so callers must test error first.
    if (filter.isEmpty() || filter == u"0"_s)
        return std::nullopt;
    std::set<int> rows;
    // A special browse filter keeps the rows whose ID is among the selection's IDs. The match goes
    // through the record ID when the selection shares the graph's main table, or through
    // IDOrganizace when the selection is over the main table of browse "1". Record IDs win when
    // both hold.
    if (const DemoSpecialBrowse* special = data.special(filter)) {
        const DemoBrowse* selection = data.browse(special->browseName);
        const int orgField = table.FindField(u"IDOrganizace");
        const bool sameRecords = selection != nullptr && selection->mainTable == graphBrowse.mainTable;
        const DemoBrowse* organisations = data.browse(u"1"_s);
        const bool ofOrganisations = selection != nullptr && organisations != nullptr && orgField >= 0
                                     && selection->mainTable == organisations->mainTable;
        if (!sameRecords && !ofOrganisations) {
            error = u"Filtr %1 nelze použít na tento graf."_s.arg(filter);
            return std::nullopt;
        }
        std::set<qint64> ids;
        // Only qint64 IDs are collected; other kinds of value are skipped.
        const int selectionId = selection->table->FieldByName(u"ID");
        for (int row = 0; row < selection->table->RecordCount(); ++row)
            if (const auto* id = std::get_if<qint64>(&selection->table->value(row, selectionId)))
                ids.insert(*id);
        const int key = sameRecords ? table.FieldByName(u"ID") : orgField;
        for (int row = 0; row < table.RecordCount(); ++row)
            if (const auto* id = std::get_if<qint64>(&table.value(row, key)); id && ids.count(*id) != 0)
                rows.insert(row);
        return rows;
    }
    // Otherwise the filter must be a key in the value map of the "Stav" column, and the rows whose
    // plain text equals it are kept.
    const int state = table.FindField(u"Stav");
    if (state < 0 || !table.field(state).valueMap.contains(filter)) {
        error = u"Filtr „%1“ u grafu neexistuje."_s.arg(filter);
        return std::nullopt;
    }
    for (int row = 0; row < table.RecordCount(); ++row)
        if (table.PlainText(row, state) == filter)
            rows.insert(row);
    return rows;
}

// Linear scan; false when the table has no ID column.
bool HasRecord(const ResultTable& table, qint64 id)
{
    const int key = table.FindField(u"ID");
    for (int row = 0; key >= 0 && row < table.RecordCount(); ++row)
        if (const auto* value = std::get_if<qint64>(&table.value(row, key)); value && *value == id)
            return true;
    return false;
}

} // namespace

std::string AnswerGraph(const DemoSession& session, const DemoErpData& data, const DemoRequest& request)
{
    const QString& method = request.method;
    const QString idText = ParameterText(request.parameters, u"IDGraph"_s);
    bool numeric = false;
    const int id = idText.toInt(&numeric);
    const DemoGraph* graph = numeric ? data.graph(id) : nullptr;
    if (graph == nullptr)
        return DemoAnswers::Error(method, u"Graf „%1“ neexistuje."_s.arg(idText));

    const QString xText = ParameterText(request.parameters, u"X"_s);
    const QString yText = ParameterText(request.parameters, u"Y"_s);
    const auto x = ParseSide(xText);
    const auto y = ParseSide(yText);
    if (!x || !y)
        return DemoAnswers::Error(method, u"Rozměr grafu „%1“ × „%2“ není kladné číslo."_s.arg(xText, yText));
    // Example: X=8000, Y=2000 gives a shrink of 0.5 and 4000 × 1000. Smaller requests keep their
    // size because the shrink is capped at 1. Each side is rounded and is at least 1.
    const double shrink = std::min(1.0, MaxGraphSide / std::max(*x, *y));
    const QSize size(std::max(1, int(std::lround(*x * shrink))), std::max(1, int(std::lround(*y * shrink))));

    const DemoBrowse* browse = data.browse(graph->browseName);
    const auto table = session.table(data, graph->browseName);
    if (browse == nullptr || !table)
        return DemoAnswers::Error(method, u"Data grafu „%1“ nejsou k dispozici."_s.arg(graph->title));

    QString error;
    // The error is checked before rows because nullopt stands both for "no filter" and for a
    // failure.
    auto rows = FilteredRows(data, *table, *browse, ParameterText(request.parameters, u"IDFilter"_s), error);
    if (!error.isEmpty())
        return DemoAnswers::Error(method, error);

    QString title = graph->title;
    if (graph->asksQuestion) {
        const DemoBrowse* question = data.browse(graph->questionBrowseName);
        if (question == nullptr)
            return DemoAnswers::Error(method, u"Výběr pro graf „%1“ není k dispozici."_s.arg(graph->title));
        // The first call has no picked row, so the client is asked to pick one from the question
        // browse, and the graph is drawn when the request returns with it.
        if (!HasPickedRow(request.responseData))
            return DemoAnswers::BrowseOf(method, *question, session.table(data, question->name),
                                         TTarvikResultType::trtRequest);
        const PickedRow picked = ReadPickedRow(request.responseData);
        if (!picked.error.isEmpty())
            return DemoAnswers::Error(method, picked.error);
        bool isId = false;
        const qint64 pickedId = picked.value(u"ID"_s).toLongLong(&isId);
        const int orgField = table->FindField(u"IDOrganizace");
        // The ID must parse as an integer, the graph's table must have IDOrganizace, and the ID
        // must exist in the question browse's own table.
        if (!isId || orgField < 0 || !HasRecord(*question->table, pickedId))
            return DemoAnswers::Error(method, u"Vybraný řádek nemá platné „ID“: „%1“."_s.arg(picked.value(u"ID"_s)));
        // When a filter gave rows, the picked organisation's rows are intersected with them. From
        // here on, rows always holds a set.
        std::set<int> kept;
        for (int row = 0; row < table->RecordCount(); ++row)
            if (const auto* org = std::get_if<qint64>(&table->value(row, orgField)); org && *org == pickedId
                && (!rows || rows->count(row) != 0))
                kept.insert(row);
        rows = std::move(kept);
        title += u" – "_s + picked.value(u"Nazev"_s);
    }

    // RecipeOf is a plain switch on the id, so calling it twice costs nothing.
    const GraphSeries series = SeriesOf(title, RecipeOf(*graph), *table, rows ? &*rows : nullptr);
    return DemoAnswers::Stream(method, GraphPicture(RecipeOf(*graph).kind, series, size), u"png"_s);
}

} // namespace DemoFeatures
