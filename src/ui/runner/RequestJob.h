#pragma once

#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class KorvexCancellation;
class QObject;
class TRequestHost;

// The untyped half of a background request job: its worker thread, the loading state and the order of the ending
// steps. TTarvikRequestThread<T> adds the typed work, completion and failure steps.
class TRequestJobBase : public std::enable_shared_from_this<TRequestJobBase>
{
public:
    virtual ~TRequestJobBase();

    TRequestJobBase(const TRequestJobBase&) = delete;
    TRequestJobBase& operator=(const TRequestJobBase&) = delete;

protected:
    TRequestJobBase(TRequestHost* AHost, bool ANestedRequest);

    // On the UI thread: shows the loading state and starts the worker thread. The worker keeps the job alive
    // and hands it to the UI thread for its ending, after which it frees itself.
    void Start();

    virtual void RunThreadFunc() = 0;                              // worker thread: run the work step, keep its value
    [[nodiscard]] virtual bool HasErrorProc() const = 0;
    virtual void RunErrorProc(const std::exception& AFailure) = 0; // UI thread
    virtual void RunFinishedProc() = 0;                            // UI thread; nothing when there is no step
    // UI thread: the completion step with the empty value, for a job given up while its work step still runs
    // (whose own value the worker may still be writing).
    virtual void RunAbandonedProc() = 0;

private:
    friend class TRequestJobs;

    void Execute(); // worker thread body
    void End();     // UI thread, once the worker has finished: the ending steps, unless the job was given up
    // UI thread: the steps for the outcome AFailure (none: success) in their order.
    void Finish(std::exception_ptr AFailure, bool AAbandoned);
    // UI thread, from the overlay's Cancel: trips the job's cancellation and ends it at once as a failure with
    // AMessage; the worker's outcome is dropped when it comes.
    void Cancel(const QString& AMessage);

    TRequestHost* m_host = nullptr;
    QPointer<QObject> m_context; // the host's context; read only on the UI thread
    bool m_hasHost = false;
    bool m_nested = false;
    bool m_ended = false; // UI thread: the ending steps have run (or were given up with the job)
    std::exception_ptr m_failure; // written by the worker, read on the UI thread once it has finished
    // Bound to the worker while the work step runs, so every server call it makes can be abandoned.
    std::shared_ptr<KorvexCancellation> m_cancellation;
};

// Process-wide bookkeeping of the jobs' worker threads and the blocking calls they make to the UI thread.
class TRequestJobs final
{
public:
    TRequestJobs() = delete;

    // Runs AProc on the UI thread and waits until it has run. Runs it at once when called on the UI thread.
    // Returns false when it could not run: no application, or the runner is shutting down.
    static bool Synchronize(const std::function<void()>& AProc);

    // From a work step: sets the progress text of its job's loading panel on the UI thread while the worker waits.
    // AText runs on the UI thread, so a dictionary lookup there always reads the current language.
    static bool SetProgress(const std::function<QString()>& AText);
    static bool SetProgress(const QString& AText);

    // Number of worker threads that have not yet handed their job back.
    [[nodiscard]] static int RunningCount();

    // On the UI thread, for a window about to close: waits up to ATimeout for the workers to finish, releasing every worker that
    // waits for a UI call meanwhile (its call returns false and never runs). Endings still arrive afterwards and
    // are skipped when their window is gone. Returns true when none is left running.
    static bool WaitForIdle(std::chrono::milliseconds ATimeout);

    // Stops delivering endings and progress calls (waiting workers are released) and waits up to ATimeout for
    // the workers to finish. Runs by itself when the application object is destroyed. Returns true when none is
    // left running. Jobs created afterwards still run their work step but never their ending.
    static bool ShutDown(std::chrono::milliseconds ATimeout);

private:
    friend class TRequestJobBase;
    static void WorkerStarted();
    static void WorkerFinished(std::shared_ptr<TRequestJobBase> AJob);
};
