#pragma once

#include "protocol/ResultTable.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// Declares the columns of a demo table one by one and then fills its rows.
class DemoTableBuilder final
{
public:
    // A column; `constraint` is its column expression (what "OrderBy" names), `width` its display width.
    int column(const QString& name, TFieldType type, const QString& label, const QString& constraint, int width,
               const QString& displayFormat = {}, int size = 0)
    {
        ResultField field;
        field.name = name;
        field.dataType = type;
        field.size = size > 0 ? size : (type == TFieldType::ftString ? width : 0);
        field.displayLabel = label;
        field.displayWidth = width;
        field.visible = true;
        field.displayFormat = displayFormat;
        field.importedConstraint = constraint;
        m_fields.push_back(std::move(field));
        return int(m_fields.size()) - 1;
    }
    // A column the client does not show (the record key, internal codes).
    int hidden(const QString& name, TFieldType type, const QString& constraint)
    {
        const int index = column(name, type, name, constraint, 10);
        m_fields.back().visible = false;
        m_fields.back().attributes = faHiddenCol | faReadonly;
        return index;
    }
    void attributes(int column, TFieldAttributes attributes) { m_fields[std::size_t(column)].attributes |= attributes; }
    // Values of the column are keys the client shows through this map ("Conversion").
    void conversion(int column, std::vector<std::pair<QString, QString>> map)
    {
        for (auto& [key, text] : map)
            m_fields[std::size_t(column)].valueMap.insert(key, text);
    }

    [[nodiscard]] std::shared_ptr<ResultTable> make(int reserveRows) const
    {
        auto table = std::make_shared<ResultTable>(m_fields);
        table->reserveRows(reserveRows);
        return table;
    }

private:
    std::vector<ResultField> m_fields;
};
