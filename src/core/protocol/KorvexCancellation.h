#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// A way to abandon server calls from another thread: whoever started a job keeps the token and may Cancel() it;
// a call that carries the token fails at once with a KorvexError of kind Cancelled, whether it is waiting for
// the connection, sending or receiving. A call begun after the cancellation fails before it sends anything.
// What the server already received is not taken back: a cancelled call may still have run there.
class KorvexCancellation final
{
public:
    KorvexCancellation() = default;
    KorvexCancellation(const KorvexCancellation&) = delete;
    KorvexCancellation& operator=(const KorvexCancellation&) = delete;

    // Safe from any thread, any number of times.
    void Cancel();
    [[nodiscard]] bool IsCancelled() const;

    // Binds a token to the current thread for as long as it lives: every call made on this thread meanwhile
    // carries it, so a job can make all the calls of its work step cancellable without passing the token down.
    // Scopes nest; the innermost wins.
    class Scope final
    {
    public:
        explicit Scope(std::shared_ptr<KorvexCancellation> token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<KorvexCancellation> m_previous;
    };
    // The token bound to the current thread; null when none is.
    [[nodiscard]] static std::shared_ptr<KorvexCancellation> Current();

    // Registers what wakes a transport blocked in a wait, for as long as the registration lives; it runs at
    // once when the token is already cancelled. Used by transports, never by the ones who cancel.
    class Wake final
    {
    public:
        Wake(std::shared_ptr<KorvexCancellation> token, std::function<void()> wake);
        ~Wake();
        Wake(const Wake&) = delete;
        Wake& operator=(const Wake&) = delete;

    private:
        std::shared_ptr<KorvexCancellation> m_token;
        std::uint64_t m_id = 0;
    };

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    std::uint64_t m_nextWake = 0;
    std::map<std::uint64_t, std::function<void()>> m_wakes; // of the calls carrying the token now
};
