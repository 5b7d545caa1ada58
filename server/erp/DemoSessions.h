#pragma once

#include "erp/DemoSession.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <mutex>

// The open sessions by hash. Sessions unused for longer than the timeout are gone: looking one up drops it.
class DemoSessions final
{
public:
    explicit DemoSessions(std::chrono::seconds timeout) : m_timeout(timeout) {}

    // Opens a session with a new random hash.
    [[nodiscard]] std::shared_ptr<DemoSession> open(const QString& user, const QString& domain, const QString& languageCode);
    // The session of a hash, marked as used now; null for an unknown or expired hash.
    [[nodiscard]] std::shared_ptr<DemoSession> find(const QString& hash);
    void close(const QString& hash);
    [[nodiscard]] int count() const;

private:
    void dropExpired(std::chrono::steady_clock::time_point now); // with m_mutex held

    const std::chrono::seconds m_timeout;
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<DemoSession>> m_sessions;
    QHash<QString, std::chrono::steady_clock::time_point> m_lastUsed;
};
