/*
 * Keeps sessions in two hashes under the same random key, one holding the session objects and one
 * the time each was last used, both guarded by one mutex. open sweeps out every expired session
 * before storing a new one, find expires or refreshes only the entry it looks up, and close
 * removes both entries.
 */
#include "erp/DemoSessions.h"

#include <QRandomGenerator>

std::shared_ptr<DemoSession> DemoSessions::open(const QString& user, const QString& domain, const QString& languageCode)
{
    quint32 words[4];
    // Four random 32-bit words, each padded to 8 uppercase hex digits (0x1A2B gives 00001A2B),
    // make a 32-character hash.
    QRandomGenerator::system()->fillRange(words);
    QString hash;
    for (quint32 w : words)
        hash += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0')).toUpper();
    auto session = std::make_shared<DemoSession>(hash, user, domain, languageCode);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    dropExpired(now);
    m_sessions.insert(hash, session);
    m_lastUsed.insert(hash, now);
    return session;
}

std::shared_ptr<DemoSession> DemoSessions::find(const QString& hash)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    const auto found = m_sessions.constFind(hash);
    if (found == m_sessions.constEnd())
        return nullptr;
    auto& lastUsed = m_lastUsed[hash];
    // An entry past the timeout is removed from both hashes at once, so the two hashes keep the
    // same keys.
    if (now - lastUsed > m_timeout) {
        m_sessions.remove(hash);
        m_lastUsed.remove(hash);
        return nullptr;
    }
    lastUsed = now;
    return found.value();
}

void DemoSessions::close(const QString& hash)
{
    std::lock_guard lock(m_mutex);
    m_sessions.remove(hash);
    m_lastUsed.remove(hash);
}

int DemoSessions::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_sessions.size());
}

void DemoSessions::dropExpired(std::chrono::steady_clock::time_point now)
{
    for (auto it = m_lastUsed.begin(); it != m_lastUsed.end();) {
        if (now - it.value() > m_timeout) {
            m_sessions.remove(it.key());
            it = m_lastUsed.erase(it);
        } else {
            ++it;
        }
    }
}
