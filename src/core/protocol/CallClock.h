#pragma once

#include "protocol/KorvexTransport.h"

#include <chrono>

// The limits of one call as it runs: the idle time-out that every byte moved restarts, the deadline of the
// whole call and its cancellation. The transports ask it how long they may wait and whether to go on.
class CallClock final
{
public:
    using Clock = std::chrono::steady_clock;

    explicit CallClock(const KorvexEndpoint& endpoint);

    // Bytes moved, either way: the idle time-out starts again.
    void Moved() { m_lastMoved = Clock::now(); }

    enum class Stop { None, Cancelled, Deadline, Idle };
    [[nodiscard]] Stop Due() const;
    // Throws the failure of a cancellation or of the deadline when one is due; idle is left to the caller,
    // whose message depends on what it was waiting for.
    void ThrowIfCancelledOrLate() const;
    // How long a wait may last before something is due, at most `slice` (and never negative).
    [[nodiscard]] std::chrono::milliseconds WaitBudget(std::chrono::milliseconds slice) const;

    [[nodiscard]] std::chrono::milliseconds idle() const { return m_idle; }
    [[nodiscard]] const std::shared_ptr<KorvexCancellation>& cancellation() const { return m_cancellation; }
    [[nodiscard]] const QString& server() const { return m_server; }

private:
    Clock::time_point m_lastMoved;
    Clock::time_point m_deadlineAt;
    std::chrono::milliseconds m_idle;
    std::chrono::milliseconds m_deadline;
    std::shared_ptr<KorvexCancellation> m_cancellation;
    QString m_server;
};
