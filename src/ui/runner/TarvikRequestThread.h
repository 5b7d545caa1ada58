#pragma once

#include "runner/RequestJob.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace RequestThreadDetail {
// The completion step takes the work step's value, or nothing when the work step yields none.
template <typename T>
struct TFinishedProcOf
{
    using Type = std::function<void(T)>;
};
template <>
struct TFinishedProcOf<void>
{
    using Type = std::function<void()>;
};
} // namespace RequestThreadDetail

// One background server request: the work step runs on a worker thread of its own and produces a T; then, on the
// UI thread, the failure step (when the work step threw and there is one) or else the completion step. The loading
// panel shows from creation until the ending; a nested job whose completion step starts a follow-up request leaves
// it up for that request. Jobs free themselves. While one runs, the overlay offers Cancel: the job's server calls are
// abandoned, its failure step runs at once with the cancelled message (with no failure step, the completion step
// with the empty value of T and then the message) and whatever the work step yields later is dropped. The work
// step itself may run on for a moment, so it must hold nothing a step can free. T may be void.
template <typename T>
class TTarvikRequestThread final : public TRequestJobBase
{
public:
    using TThreadFunc = std::function<T()>;
    using TFinishedProc = typename RequestThreadDetail::TFinishedProcOf<T>::Type;
    using TErrorProc = std::function<void(const std::exception&)>;

    // Call on the UI thread. Shows the loading state of ALoadingHost (none when null) and returns at once.
    // AOnErrorProc receives the work step's failure (wrapped as EAnonymousThreadException when it had no message).
    // Without AOnErrorProc, a failed job runs AOnFinishedProc with the empty value of T.
    static void Create(TThreadFunc AThreadFunc, TFinishedProc AOnFinishedProc, TErrorProc AOnErrorProc,
                       TRequestHost* ALoadingHost, bool ANestedRequest = false)
    {
        std::shared_ptr<TTarvikRequestThread> job(new TTarvikRequestThread(std::move(AThreadFunc),
            std::move(AOnFinishedProc), std::move(AOnErrorProc), ALoadingHost, ANestedRequest));
        job->Start();
    }

private:
    using TResultHolder = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    TTarvikRequestThread(TThreadFunc AThreadFunc, TFinishedProc AOnFinishedProc, TErrorProc AOnErrorProc,
                         TRequestHost* ALoadingHost, bool ANestedRequest)
        : TRequestJobBase(ALoadingHost, ANestedRequest)
        , FThreadFunc(std::move(AThreadFunc))
        , FOnErrorProc(std::move(AOnErrorProc))
        , FOnFinishedProc(std::move(AOnFinishedProc))
    {
    }

    void RunThreadFunc() override
    {
        if constexpr (std::is_void_v<T>)
            FThreadFunc();
        else
            FResult = FThreadFunc();
    }

    [[nodiscard]] bool HasErrorProc() const override { return static_cast<bool>(FOnErrorProc); }

    void RunErrorProc(const std::exception& AFailure) override { FOnErrorProc(AFailure); }

    void RunFinishedProc() override
    {
        if (!FOnFinishedProc)
            return;
        if constexpr (std::is_void_v<T>)
            FOnFinishedProc();
        else
            FOnFinishedProc(std::move(FResult));
    }

    void RunAbandonedProc() override
    {
        if (!FOnFinishedProc)
            return;
        if constexpr (std::is_void_v<T>)
            FOnFinishedProc();
        else
            FOnFinishedProc(T{});
    }

    TThreadFunc FThreadFunc;
    TErrorProc FOnErrorProc;
    TFinishedProc FOnFinishedProc;
    TResultHolder FResult{};
};
