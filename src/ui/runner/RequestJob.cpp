#include "runner/RequestJob.h"

#include "runner/EAnonymousThreadException.h"
#include "runner/RequestHost.h"
#include "runner/RunnerLogging.h"

#include "protocol/KorvexCancellation.h"
#include "protocol/KorvexError.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Shared by every worker; recursive because a dropped UI call may signal its waiter while the lock is held.
struct TRunnerState
{
    std::recursive_mutex mutex;
    std::condition_variable_any changed;
    int running = 0;
    bool accepting = true; // false for good once the application is going away
    bool draining = false; // while the UI thread waits for the workers in WaitForIdle
    bool exitHookAdded = false;
};

TRunnerState& State()
{
    // Never destroyed: a worker still finishing while the process exits may touch it.
    static auto* state = new TRunnerState;
    return *state;
}

thread_local TRequestJobBase* t_currentJob = nullptr;

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void ShutDownAtExit()
{
    if (!TRequestJobs::ShutDown(3s))
        qCWarning(lcRunner) << "request workers still running at exit:" << TRequestJobs::RunningCount();
}

// One blocking call from a worker to the UI thread.
struct TUiCall
{
    std::function<void()> proc;
    std::atomic<bool> ran = false;
    bool done = false;      // guarded by the runner mutex
    bool abandoned = false; // guarded by the runner mutex: the worker stopped waiting, the call must not run
};

// Wakes the waiting worker when the posted call is destroyed, whether it ran or was dropped unrun.
struct TUiCallDone
{
    explicit TUiCallDone(std::shared_ptr<TUiCall> ACall) : call(std::move(ACall)) {}
    TUiCallDone(const TUiCallDone&) = delete;
    TUiCallDone& operator=(const TUiCallDone&) = delete;
    ~TUiCallDone()
    {
        std::lock_guard lock(State().mutex);
        call->done = true;
        State().changed.notify_all();
    }
    std::shared_ptr<TUiCall> call;
};

} // namespace

TRequestJobBase::TRequestJobBase(TRequestHost* AHost, bool ANestedRequest)
    : m_host(AHost)
    , m_context(AHost ? AHost->RequestContext() : nullptr)
    , m_hasHost(AHost != nullptr)
    , m_nested(ANestedRequest)
    , m_cancellation(std::make_shared<KorvexCancellation>())
{
}

TRequestJobBase::~TRequestJobBase() = default;

void TRequestJobBase::Start()
{
    Q_ASSERT_X(OnUiThread(), "TTarvikRequestThread::Create", "jobs are created on the UI thread");
    {
        std::lock_guard lock(State().mutex);
        if (!State().exitHookAdded && QCoreApplication::instance()) {
            qAddPostRoutine(&ShutDownAtExit);
            State().exitHookAdded = true;
        }
    }
    if (m_hasHost) {
        m_host->ShowLoadingState();
        // The offer holds the job weakly: once the job is freed, a late Cancel finds nothing to give up.
        m_host->OfferCancel(this, [weak = weak_from_this()](const QString& AMessage) {
            if (const std::shared_ptr<TRequestJobBase> job = weak.lock())
                job->Cancel(AMessage);
        });
    }

    TRequestJobs::WorkerStarted();
    try {
        std::thread([job = shared_from_this()]() mutable {
            t_currentJob = job.get();
            job->Execute();
            t_currentJob = nullptr;
            TRequestJobs::WorkerFinished(std::move(job));
        }).detach();
    } catch (...) {
        // No thread to be had: the job fails like a work step that could not run.
        m_failure = std::current_exception();
        TRequestJobs::WorkerFinished(shared_from_this());
    }
}

void TRequestJobBase::Execute()
{
    const KorvexCancellation::Scope cancellable(m_cancellation);
    try {
        RunThreadFunc();
    } catch (...) {
        m_failure = std::current_exception();
    }
}

void TRequestJobBase::End()
{
    // A job given up has had its ending already; its outcome is dropped.
    if (m_ended)
        return;
    Finish(m_failure, false);
}

void TRequestJobBase::Cancel(const QString& AMessage)
{
    Q_ASSERT(OnUiThread());
    if (m_ended)
        return;
    m_cancellation->Cancel();
    qCInfo(lcRunner) << "a request was cancelled by the user";
    Finish(std::make_exception_ptr(KorvexError(AMessage, KorvexError::Kind::Cancelled)), true);
}

void TRequestJobBase::Finish(std::exception_ptr AFailure, bool AAbandoned)
{
    m_ended = true;
    if (m_hasHost && m_context)
        m_host->WithdrawCancel(this);
    // The window the steps would update is gone; there is nothing left to show the outcome on.
    if (m_hasHost && !m_context)
        return;

    const bool failed = AFailure != nullptr;
    if (failed)
        AFailure = NormalizeFailure(AFailure);
    const bool failureHandled = failed && HasErrorProc();

    std::exception_ptr stepFailure;
    try {
        if (failureHandled) {
            try {
                std::rethrow_exception(AFailure);
            } catch (const std::exception& failure) {
                RunErrorProc(failure);
            }
        } else if (AAbandoned) {
            RunAbandonedProc();
        } else {
            RunFinishedProc();
        }
    } catch (...) {
        // A step that throws has left its screen half updated; swallowing that would leave the user with no
        // hint of what went wrong, so the failure is shown like any other once the panel has been dealt with.
        stepFailure = NormalizeFailure(std::current_exception());
    }

    // A job given up closes the overlay even in a chain: nothing follows it.
    if (m_hasHost && (failureHandled || !m_nested || AAbandoned))
        m_host->HideLoadingState();

    // Without a failure step of its own, a job given up still tells the user why nothing came.
    if (AAbandoned && !failureHandled && !stepFailure && m_hasHost) {
        try {
            std::rethrow_exception(AFailure);
        } catch (const std::exception& failure) {
            m_host->ShowError(FailureMessage(failure));
        }
    }

    if (stepFailure) {
        try {
            std::rethrow_exception(stepFailure);
        } catch (const std::exception& failure) {
            qCWarning(lcRunner) << "a request step failed:" << FailureMessage(failure);
            if (m_hasHost)
                m_host->ShowError(FailureMessage(failure));
        }
    }
}

bool TRequestJobs::Synchronize(const std::function<void()>& AProc)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (OnUiThread()) {
        AProc();
        return true;
    }

    auto call = std::make_shared<TUiCall>();
    call->proc = AProc;
    std::unique_lock lock(State().mutex);
    if (!State().accepting || State().draining)
        return false;
    {
        auto done = std::make_shared<TUiCallDone>(call);
        QMetaObject::invokeMethod(
            app,
            [done] {
                {
                    // Released workers may have freed what the call refers to. Nothing can release a worker
                    // while this runs, since that happens on this same thread.
                    std::lock_guard stateLock(State().mutex);
                    if (done->call->abandoned)
                        return;
                }
                try {
                    done->call->proc();
                    done->call->ran = true;
                } catch (const std::exception& failure) {
                    qCWarning(lcRunner) << "a call from a request worker failed:" << FailureMessage(failure);
                } catch (...) {
                    qCWarning(lcRunner) << "a call from a request worker failed";
                }
            },
            Qt::QueuedConnection);
    }
    State().changed.wait(lock, [&call] { return call->done || !State().accepting || State().draining; });
    call->abandoned = !call->done;
    return call->ran;
}

bool TRequestJobs::SetProgress(const std::function<QString()>& AText)
{
    TRequestJobBase* job = t_currentJob;
    if (!job) {
        qCWarning(lcRunner) << "a progress text was set outside a request's work step";
        return false;
    }
    if (!job->m_hasHost)
        return false;
    return Synchronize([job, AText] {
        // A job given up no longer owns the overlay; another job may be showing it.
        if (job->m_context && !job->m_ended)
            job->m_host->SetLoadingDetail(AText());
    });
}

bool TRequestJobs::SetProgress(const QString& AText)
{
    return SetProgress([AText] { return AText; });
}

int TRequestJobs::RunningCount()
{
    std::lock_guard lock(State().mutex);
    return State().running;
}

bool TRequestJobs::WaitForIdle(std::chrono::milliseconds ATimeout)
{
    Q_ASSERT(OnUiThread());
    std::unique_lock lock(State().mutex);
    State().draining = true;
    State().changed.notify_all();
    const bool idle = State().changed.wait_for(lock, ATimeout, [] { return State().running == 0; });
    State().draining = false;
    return idle;
}

bool TRequestJobs::ShutDown(std::chrono::milliseconds ATimeout)
{
    Q_ASSERT(OnUiThread());
    std::unique_lock lock(State().mutex);
    State().accepting = false;
    State().changed.notify_all();
    return State().changed.wait_for(lock, ATimeout, [] { return State().running == 0; });
}

void TRequestJobs::WorkerStarted()
{
    std::lock_guard lock(State().mutex);
    ++State().running;
}

void TRequestJobs::WorkerFinished(std::shared_ptr<TRequestJobBase> AJob)
{
    {
        std::lock_guard lock(State().mutex);
        if (State().accepting && QCoreApplication::instance()) {
            // The job travels inside the posted call, so it is freed on the UI thread after its ending.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [job = std::move(AJob)] { job->End(); }, Qt::QueuedConnection);
        }
        --State().running;
        State().changed.notify_all();
    }
    AJob.reset(); // not delivered: freed here, outside the lock
}
