/*
 * Keeps answers in one list under one mutex, with the most recently used first. A hit moves its
 * entry to the front. An insert replaces any entry with the same key, puts the new one at the
 * front and then drops entries from the back until the byte total fits the budget.
 */
#include "erp/DemoBrowseCache.h"

std::shared_ptr<const std::string> DemoBrowseCache::find(const QString& key)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key == key) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().answer;
        }
    }
    return nullptr;
}

void DemoBrowseCache::insert(const QString& key, std::shared_ptr<const std::string> answer)
{
    // A null answer, or one bigger than the whole budget, is not stored, so the eviction loop
    // below never removes the entry it just added.
    if (!answer || answer->size() > m_budget)
        return;
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key == key) {
            m_bytes -= it->answer->size();
            m_entries.erase(it);
            break;
        }
    }
    m_bytes += answer->size();
    m_entries.push_front({key, std::move(answer)});
    while (m_bytes > m_budget && !m_entries.empty()) {
        m_bytes -= m_entries.back().answer->size();
        m_entries.pop_back();
    }
}
