#pragma once

#include "erp/DemoErpData.h"
#include "erp/DemoRequest.h"

#include <optional>
#include <vector>

// The questions of the special browses and how their answers select records: the invoice search form and the
// pick of an organisation.
namespace DemoSpecialFilters {

// The filter form of a special browse of kind Form.
[[nodiscard]] std::string InvoiceSearchForm(const QString& method);
// Keeps the rows of the issued invoices that the form's values (the client's values array) select; the error
// text names the bad value.
[[nodiscard]] std::optional<QString> ApplyInvoiceSearch(const ResultTable& invoices,
                                                        const nlohmann::ordered_json& values, std::vector<int>& rows);
// Keeps the rows of `table` (which has "IDOrganizace") that belong to the organisation of the picked row;
// `caption` gets the organisation's name. The error text says what is wrong with the row.
[[nodiscard]] std::optional<QString> ApplyPickedOrganization(const DemoErpData& data, const ResultTable& table,
                                                             const nlohmann::ordered_json& pickedRow,
                                                             std::vector<int>& rows, QString& caption);

} // namespace DemoSpecialFilters
