#pragma once

#include "protocol/ResultTable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

class DemoErpData;
class DemoSession;

// The records an action works on and the tables its answers carry.
namespace DemoFeatures {

// The keys in "SelectedRows": an array of integers. Sets `error` (naming the bad element) otherwise.
[[nodiscard]] std::vector<qint64> SelectedRowIds(const nlohmann::ordered_json& parameters, QString& error);
// The first key that is no record of the browse as the session sees it; nullopt when all are records.
[[nodiscard]] std::optional<qint64> MissingRecord(const DemoSession& session, const DemoErpData& data,
                                                  const QString& browseName, const std::vector<qint64>& ids);
// The records with these keys, in the order of the keys, with the given columns ("ID" always first).
[[nodiscard]] std::shared_ptr<ResultTable> RecordsOf(const ResultTable& table, const std::vector<qint64>& ids,
                                                     const QStringList& columns);
// The records whose `field` holds one of `ids`, all columns.
[[nodiscard]] std::shared_ptr<ResultTable> RecordsWhere(const ResultTable& table, const QString& field,
                                                        const std::vector<qint64>& ids);
// The organisations counted and their turnover summed by category.
[[nodiscard]] std::shared_ptr<ResultTable> OrganisationStatistics(const ResultTable& organisations);
// A table of no records: the answer that ends an action and makes the client refresh its browse.
[[nodiscard]] std::shared_ptr<ResultTable> EmptyResultTable();
// "Pole"/"Hodnota" records, one per pair.
[[nodiscard]] std::shared_ptr<ResultTable> PairsTable(const std::vector<std::pair<QString, QString>>& pairs);

} // namespace DemoFeatures
