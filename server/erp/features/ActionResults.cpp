/*
 * Extracts the record keys an action targets from its JSON parameters, checks them against what
 * the session sees, and builds the result tables that action answers carry. RecordsOf and
 * RecordsWhere both go through CopyRows, which copies chosen columns of chosen rows into a new
 * table. OrganisationStatistics, EmptyResultTable and PairsTable build fresh tables with the
 * Column and AppendRow helpers. Keys match a record only when its ID cell holds a qint64.
 */
#include "erp/features/ActionResults.h"

#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/FeatureTables.h"

#include <QMap>

#include <set>

using namespace Qt::StringLiterals;

namespace DemoFeatures {

// Non-object parameters or a missing key give an empty list with `error` untouched, so callers
// tell "nothing selected" from failure by `error`. One non-integer element discards all keys: [3,
// "x"] yields an empty list and an error quoting "x".
std::vector<qint64> SelectedRowIds(const nlohmann::ordered_json& parameters, QString& error)
{
    std::vector<qint64> ids;
    const auto found = parameters.is_object() ? parameters.find("SelectedRows") : parameters.end();
    if (found == parameters.end())
        return ids;
    if (!found->is_array()) {
        error = u"„SelectedRows“ má být pole čísel záznamů, přišlo %1."_s.arg(QString::fromStdString(found->dump()));
        return ids;
    }
    for (const auto& element : *found) {
        if (!element.is_number_integer()) {
            error = u"„SelectedRows“: %1 není číslo záznamu."_s.arg(QString::fromStdString(element.dump()));
            return {};
        }
        ids.push_back(element.get<qint64>());
    }
    return ids;
}

std::optional<qint64> MissingRecord(const DemoSession& session, const DemoErpData& data, const QString& browseName,
                                    const std::vector<qint64>& ids)
{
    // With no table, or no "ID" field, `known` stays empty and the first key is reported missing;
    // an empty key list always yields nullopt.
    const auto table = session.table(data, browseName);
    std::set<qint64> known;
    if (table) {
        const int idField = table->FindField(u"ID");
        for (int row = 0; idField >= 0 && row < table->RecordCount(); ++row)
            if (const auto* id = std::get_if<qint64>(&table->value(row, idField)))
                known.insert(*id);
    }
    for (const qint64 id : ids)
        if (known.count(id) == 0)
            return id;
    return std::nullopt;
}

namespace {

// Columns and rows are indexes into `table`; rows come out in the order given, and a row listed
// twice is copied twice.
std::shared_ptr<ResultTable> CopyRows(const ResultTable& table, const std::vector<int>& columns,
                                      const std::vector<int>& rows)
{
    std::vector<ResultField> fields;
    for (const int column : columns)
        fields.push_back(table.field(column));
    auto copy = std::make_shared<ResultTable>(std::move(fields));
    for (const int row : rows) {
        copy->appendRow();
        for (std::size_t i = 0; i < columns.size(); ++i)
            copy->setValue(copy->RecordCount() - 1, int(i), table.value(row, columns[i]));
    }
    return copy;
}

std::vector<int> AllColumns(const ResultTable& table)
{
    std::vector<int> columns;
    for (int i = 0; i < table.fieldCount(); ++i)
        columns.push_back(i);
    return columns;
}

} // namespace

// The "ID" column is picked first and skipped among the named columns, so naming it again does not
// duplicate it; unknown names are dropped. With no columns named, all columns are taken in table
// order instead.
std::shared_ptr<ResultTable> RecordsOf(const ResultTable& table, const std::vector<qint64>& ids,
                                       const QStringList& columns)
{
    const int idField = table.FieldByName(u"ID");
    std::vector<int> picked{idField};
    for (const QString& name : columns)
        if (const int index = table.FindField(name); index >= 0 && index != idField)
            picked.push_back(index);
    if (columns.isEmpty())
        picked = AllColumns(table);
    std::vector<int> rows;
    // Rows follow the order of `ids`, not of the table; the break keeps only the first row with a
    // key, and a key with no row is skipped.
    for (const qint64 id : ids)
        for (int row = 0; row < table.RecordCount(); ++row)
            if (const auto* key = std::get_if<qint64>(&table.value(row, idField)); key && *key == id) {
                rows.push_back(row);
                break;
            }
    return CopyRows(table, picked, rows);
}

// Rows stay in table order; the set makes repeated keys in `ids` harmless.
std::shared_ptr<ResultTable> RecordsWhere(const ResultTable& table, const QString& field,
                                          const std::vector<qint64>& ids)
{
    const int column = table.FieldByName(field);
    const std::set<qint64> wanted(ids.begin(), ids.end());
    std::vector<int> rows;
    for (int row = 0; row < table.RecordCount(); ++row)
        if (const auto* key = std::get_if<qint64>(&table.value(row, column)); key && wanted.count(*key) != 0)
            rows.push_back(row);
    return CopyRows(table, AllColumns(table), rows);
}

std::shared_ptr<ResultTable> OrganisationStatistics(const ResultTable& organisations)
{
    const int category = organisations.FieldByName(u"Kategorie");
    const int turnover = organisations.FieldByName(u"Obrat");
    struct Sum
    {
        qint64 count = 0;
        double turnover = 0;
    };
    // QMap keeps its keys sorted, so the output rows come in ascending order of category text.
    QMap<QString, Sum> sums;
    const ResultField& categoryField = organisations.field(category);
    for (int row = 0; row < organisations.RecordCount(); ++row) {
        const QString key = organisations.PlainText(row, category);
        // The cell's plain text is mapped through the field's valueMap to its display text;
        // unmapped text stands for itself, and empty unmapped text is grouped under "Nezařazeno".
        Sum& sum = sums[categoryField.valueMap.value(key, key.isEmpty() ? u"Nezařazeno"_s : key)];
        ++sum.count;
        // Only double cells add turnover; a record holding any other value is still counted.
        if (const auto* value = std::get_if<double>(&organisations.value(row, turnover)))
            sum.turnover += *value;
    }
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        Column(u"Kategorie"_s, TFieldType::ftString, u"Kategorie"_s, 24),
        Column(u"Pocet"_s, TFieldType::ftInteger, u"Počet organizací"_s, 8),
        Column(u"Obrat"_s, TFieldType::ftCurrency, u"Obrat celkem"_s, 16)});
    table->field(2).displayFormat = u"#,##0 Kč"_s;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        AppendRow(*table, {it.key(), it->count, it->turnover});
    return table;
}

// Column layout only, with zero rows.
std::shared_ptr<ResultTable> EmptyResultTable()
{
    return std::make_shared<ResultTable>(std::vector<ResultField>{
        Column(u"ID"_s, TFieldType::ftInteger, u"ID"_s, 8), Column(u"Vysledek"_s, TFieldType::ftString, u"Výsledek"_s, 40)});
}

std::shared_ptr<ResultTable> PairsTable(const std::vector<std::pair<QString, QString>>& pairs)
{
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        Column(u"ID"_s, TFieldType::ftInteger, u"ID"_s, 4, faHiddenCol),
        Column(u"Pole"_s, TFieldType::ftString, u"Pole"_s, 30), Column(u"Hodnota"_s, TFieldType::ftString, u"Hodnota"_s, 40)});
    // Pairs get keys 1, 2, 3 and so on in their given order; the key column is hidden.
    qint64 id = 0;
    for (const auto& [name, value] : pairs)
        AppendRow(*table, {++id, name, value});
    return table;
}

} // namespace DemoFeatures
