/*
 * Gives each session its own view of the browse tables. Reads fall back to the shared demo table
 * until the session changes a record; after that, the session works on a private copy of that
 * browse's table.
 */
#include "erp/DemoSession.h"

#include "erp/DemoErpData.h"

DemoSession::DemoSession(QString hash_, QString user_, QString domain_, QString languageCode_)
    : hash(std::move(hash_)), user(std::move(user_)), domain(std::move(domain_)), languageCode(std::move(languageCode_))
{
}

std::shared_ptr<const ResultTable> DemoSession::table(const DemoErpData& data, const QString& browseName) const
{
    // The session's changed copy, when there is one, wins over the shared table.
    if (const auto changed = m_changed.find(browseName); changed != m_changed.end())
        return changed->second;
    const DemoBrowse* browse = data.browse(browseName);
    return browse ? browse->table : nullptr;
}

bool DemoSession::ChangeRecord(const DemoErpData& data, const QString& browseName, qint64 id, const QString& fieldName,
                               FieldValue value)
{
    const std::shared_ptr<const ResultTable> current = table(data, browseName);
    if (!current)
        return false;
    const int field = current->FindField(fieldName);
    const int key = current->FindField(u"ID");
    if (field < 0 || key < 0)
        return false;
    int row = -1;
    // Finds the record by a linear search of the ID column. Only qint64 cells can match, so a text
    // or empty ID never does.
    for (int r = 0; r < current->RecordCount(); ++r) {
        const FieldValue& v = current->value(r, key);
        if (std::holds_alternative<qint64>(v) && std::get<qint64>(v) == id) {
            row = r;
            break;
        }
    }
    if (row < 0)
        return false;
    auto& own = m_changed[browseName];
    // The current table is copied only on the first change of this browse, and later changes write
    // into that same copy. The shared table is never written. Row indices stay valid because the
    // copy has the same rows.
    if (!own)
        own = std::make_shared<ResultTable>(*current);
    own->setValue(row, field, std::move(value));
    return true;
}
