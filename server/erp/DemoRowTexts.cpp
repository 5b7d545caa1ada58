#include "erp/DemoRowTexts.h"

#include "protocol/DataSetCodec.h"

std::shared_ptr<const DemoRowTexts> DemoRowTexts::Build(const ResultTable& table)
{
    if (table.fieldCount() == 0)
        return nullptr;
    auto texts = std::make_shared<DemoRowTexts>();
    texts->m_text = DataSetToJSON(table);
    const std::string& text = texts->m_text;
    const std::size_t rows = text.rfind("\"rows\":[");
    if (rows == std::string::npos)
        return nullptr;
    // A row is an array of cell objects that begins with the first field's name; the same bytes cannot occur
    // inside a value, where every quote is escaped.
    const std::string opening = "[{\"FieldName\":";
    std::size_t at = text.find(opening, rows);
    while (at != std::string::npos) {
        const std::size_t next = text.find("],[{\"FieldName\":", at);
        const std::size_t end = next == std::string::npos ? text.rfind("]]") + 1 : next + 1;
        texts->m_rows.emplace_back(at, end - at);
        at = next == std::string::npos ? std::string::npos : next + 2;
    }
    if (texts->rowCount() != table.RecordCount())
        return nullptr;
    return texts;
}
