#pragma once

#include "protocol/ResultTable.h"

#include <QString>

#include <memory>
#include <vector>

class QCollator;

// The browse list view's own table (its MemTable): the shown dataset, shared with the browse result instead of
// copied, in the list's current order. Record numbers are 1-based and follow that order; a local sort reorders
// the record numbers, never the data, and the received order can always be restored.
class TBrowseTable final
{
public:
    TBrowseTable() = default;
    explicit TBrowseTable(std::shared_ptr<const ResultTable> ATable);

    // The dataset as received.
    [[nodiscard]] const ResultTable& Data() const;
    [[nodiscard]] const std::shared_ptr<const ResultTable>& SharedData() const { return m_table; }
    [[nodiscard]] int RecordCount() const { return int(m_order.size()); }
    [[nodiscard]] int fieldCount() const { return m_table ? m_table->fieldCount() : 0; }
    [[nodiscard]] const ResultField& field(int AField) const { return m_table->field(AField); }
    [[nodiscard]] int FindField(QStringView AName) const { return m_table ? m_table->FindField(AName) : -1; }

    // The row of the received data that holds record ARecNo (1-based, current order); -1 when there is none.
    [[nodiscard]] int RowOf(int ARecNo) const;
    [[nodiscard]] const FieldValue& Value(int ARecNo, int AField) const;
    // The text the server would send for the value.
    [[nodiscard]] QString PlainText(int ARecNo, int AField) const;
    // The text shown for the value in lists and details: display formats for dates and numbers, "Ano"/"Ne" for
    // Booleans.
    [[nodiscard]] QString DisplayText(int ARecNo, int AField) const;

    // Orders the records by a field: text by the collator, numbers, dates and Booleans by value; nulls first.
    // Records that compare equal keep their received order.
    void SortBy(int AField, bool AAscending, const QCollator& ACollator);
    // The order in which the records were received.
    void ResetOrder();
    [[nodiscard]] bool IsReceivedOrder() const { return m_received; }

    // Bytes held besides the shared data (the order).
    [[nodiscard]] std::size_t memoryUsage() const { return m_order.capacity() * sizeof(int); }

private:
    std::shared_ptr<const ResultTable> m_table;
    std::vector<int> m_order; // record number - 1 -> row of the data
    bool m_received = true;
};
