/*
 * Tracks one call's idle time-out, overall deadline and cancellation, all counted from
 * construction, for the transports to poll.
 */
#include "protocol/CallClock.h"

#include "protocol/ConnectionTexts.h"
#include "protocol/KorvexError.h"

#include <algorithm>

CallClock::CallClock(const KorvexEndpoint& endpoint)
    : m_lastMoved(Clock::now()), m_deadlineAt(m_lastMoved + endpoint.deadline), m_idle(endpoint.timeout),
      m_deadline(endpoint.deadline), m_cancellation(endpoint.cancellation), m_server(endpoint.server())
{
}

CallClock::Stop CallClock::Due() const
{
    // Checked in this order, so cancellation wins over a passed deadline, and the deadline wins
    // over idleness, when several are due at once.
    if (m_cancellation && m_cancellation->IsCancelled())
        return Stop::Cancelled;
    const Clock::time_point now = Clock::now();
    if (now >= m_deadlineAt)
        return Stop::Deadline;
    if (now >= m_lastMoved + m_idle)
        return Stop::Idle;
    return Stop::None;
}

void CallClock::ThrowIfCancelledOrLate() const
{
    switch (Due()) {
    case Stop::Cancelled: throw KorvexError(ConnectionTexts::Cancelled(), KorvexError::Kind::Cancelled);
    case Stop::Deadline: throw KorvexError(ConnectionTexts::CallDeadlinePassed(m_server, m_deadline));
    case Stop::Idle:
    case Stop::None: break;
    }
}

std::chrono::milliseconds CallClock::WaitBudget(std::chrono::milliseconds slice) const
{
    const Clock::time_point now = Clock::now();
    // Whichever limit comes first. For example, 150 ms to go with a 100 ms slice gives 100, and a
    // limit already passed gives 0.
    const Clock::time_point due = std::min(m_deadlineAt, m_lastMoved + m_idle);
    // Rounded up, so a wait does not wake a hair before the limit and spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now);
    return std::clamp(left, std::chrono::milliseconds(0), slice);
}
