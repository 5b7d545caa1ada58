#pragma once

#include <QString>

#include <list>
#include <memory>
#include <mutex>
#include <string>

// Recently written browse answers of the shared demo data, by request, so that asking for the big browse again
// costs no more than sending it. Bounded by a byte budget; the oldest answers go first.
class DemoBrowseCache final
{
public:
    explicit DemoBrowseCache(std::size_t budgetBytes) : m_budget(budgetBytes) {}

    [[nodiscard]] std::shared_ptr<const std::string> find(const QString& key);
    void insert(const QString& key, std::shared_ptr<const std::string> answer);

private:
    struct Entry
    {
        QString key;
        std::shared_ptr<const std::string> answer;
    };
    const std::size_t m_budget;
    std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    std::size_t m_bytes = 0;
};
