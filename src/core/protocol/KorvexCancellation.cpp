/*
 * Each token keeps a flag and its registered wake callbacks under its mutex. A per-thread slot
 * holds the token that Scope binds and Current() reads.
 */
#include "protocol/KorvexCancellation.h"

namespace {
thread_local std::shared_ptr<KorvexCancellation> boundToThread;
} // namespace

void KorvexCancellation::Cancel()
{
    std::lock_guard lock(m_mutex);
    // Only the first Cancel runs the wakes; later calls return at once.
    if (m_cancelled)
        return;
    m_cancelled = true;
    // Under the lock, so the transport cannot end its call and free what the wake touches meanwhile.
    for (const auto& [id, wake] : m_wakes)
        wake();
}

bool KorvexCancellation::IsCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

KorvexCancellation::Scope::Scope(std::shared_ptr<KorvexCancellation> token) : m_previous(std::move(boundToThread))
{
    boundToThread = std::move(token);
}

KorvexCancellation::Scope::~Scope()
{
    boundToThread = std::move(m_previous);
}

std::shared_ptr<KorvexCancellation> KorvexCancellation::Current()
{
    return boundToThread;
}

KorvexCancellation::Wake::Wake(std::shared_ptr<KorvexCancellation> token, std::function<void()> wake)
    : m_token(std::move(token))
{
    if (!m_token)
        return;
    std::lock_guard lock(m_token->m_mutex);
    // A token already cancelled wakes at once, yet the wake is still registered so the
    // destructor's erase finds its id.
    if (m_token->m_cancelled && wake)
        wake();
    m_id = ++m_token->m_nextWake;
    m_token->m_wakes.emplace(m_id, std::move(wake));
}

KorvexCancellation::Wake::~Wake()
{
    if (!m_token)
        return;
    std::lock_guard lock(m_token->m_mutex);
    m_token->m_wakes.erase(m_id);
}
