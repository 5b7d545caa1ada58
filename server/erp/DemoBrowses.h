#pragma once

#include "erp/DemoErpData.h"

#include <functional>

// The browses of the demo ERP, each made from the seed. Tables that refer to organisations take the
// organisation browse's table.
namespace DemoBrowses {

[[nodiscard]] DemoBrowse Organizations(quint32 seed, const DemoPictures& pictures);
[[nodiscard]] DemoBrowse Contacts(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures);
[[nodiscard]] DemoBrowse Activities(quint32 seed, const ResultTable& organizations, const ResultTable& contacts);
[[nodiscard]] DemoBrowse Offers(quint32 seed, const ResultTable& organizations);
[[nodiscard]] DemoBrowse IssuedInvoices(quint32 seed, int rows, const ResultTable& organizations);
[[nodiscard]] DemoBrowse ReceivedInvoices(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures);
[[nodiscard]] DemoBrowse DocumentsToApprove(quint32 seed, const ResultTable& organizations, const DemoPictures& pictures);
[[nodiscard]] DemoBrowse MyAbsences(quint32 seed);
[[nodiscard]] DemoBrowse AbsencesToApprove(quint32 seed);
[[nodiscard]] DemoBrowse StockCards(quint32 seed);

// A browse of the records of `base` that `keep` accepts (row index of base), with the given columns only when
// `columns` is not empty (the "ID" column is always kept).
[[nodiscard]] DemoBrowse Derived(const DemoBrowse& base, const QString& name, const QString& caption,
                                 const std::function<bool(const ResultTable&, int)>& keep,
                                 const QStringList& columns = {});

// Prepares what answers of the browse need: its search and sort keys and its row texts.
void Index(DemoBrowse& browse);

} // namespace DemoBrowses
