/*
 * Tests for the background request runner, driven against a small window that hosts the loading
 * panel. Each case creates jobs with TTarvikRequestThread::Create from a work step (run off the UI
 * thread), a completion step and an optional failure step, then checks on the UI thread which step
 * ran, on which thread, what the panel and spinner show, and which error box is open. State the
 * steps touch after the test may have returned lives in shared_ptr captures, and workers block on
 * semaphores with timeouts so a failed check never hangs them. init/cleanup give each case a fresh
 * window and wait until TRequestJobs::RunningCount() is zero before destroying it.
 */
#include "RunnerTestWindow.h"

#include "protocol/KorvexCancellation.h"
#include "protocol/KorvexError.h"
#include "runner/AniIndicatorLoading.h"
#include "runner/EAnonymousThreadException.h"
#include "runner/TarvikRequestThread.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

// Background request jobs against a small window that hosts the loading overlay.
class TestRequestRunner final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void endingFollowsTheOutcome_data();
    void endingFollowsTheOutcome();
    void workFailureIsShown_data();
    void workFailureIsShown();
    void failingStepIsShown_data();
    void failingStepIsShown();
    void nestedChainKeepsThePanelUntilItsLastJob();
    void progressTextArrivesWhileTheWorkerWaits();
    void voidAndMoveOnlyJobsFreeThemselves();
    void closedWindowRunsNoStep();
    void closingWindowReleasesAWaitingWorker();
    void cancelGivesUpTheRunningJob_data();
    void cancelGivesUpTheRunningJob();

private:
    // Finds the runner's error box by its object name, looking only among the test window's
    // descendants.
    [[nodiscard]] QMessageBox* ErrorBox() const { return m_window->findChild<QMessageBox*>(u"MessageError"_s); }
    void CloseErrorBox();

    // Recreated by init() for every case, and also by closingWindowReleasesAWaitingWorker when it
    // reopens a window in the middle of the case.
    std::unique_ptr<TRunnerTestWindow> m_window;
    // Captured in init(), so the cases can check that the completion and failure steps ran here
    // and the work step did not.
    std::thread::id m_uiThread;
};

namespace {

// A failure whose text is empty, so the runner has to name it by its type.
class TSilentFailure final : public std::exception
{
public:
    // An empty text forces the runner to fall back to the type's name, which workFailureIsShown
    // expects as "(anonymous namespace)::TSilentFailure".
    [[nodiscard]] const char* what() const noexcept override { return ""; }
};

// Counts live instances so a test can tell that every result a job produced was freed.
struct TTracked
{
    // Incremented by the constructor and decremented by the destructor; copying is deleted, so a
    // count of 0 after the jobs end means every result was destroyed.
    static inline std::atomic<int> Live = 0;
    explicit TTracked(int AValue) : Value(AValue) { ++Live; }
    TTracked(const TTracked&) = delete;
    TTracked& operator=(const TTracked&) = delete;
    ~TTracked() { --Live; }
    int Value;
};

enum class EFailureKind { None, Korvex, Int, Silent };

// Both None and Silent reach the final throw of TSilentFailure, so the function never returns and
// a caller may use it as the whole body of a value-returning lambda.
[[noreturn]] void Throw(EFailureKind AKind)
{
    switch (AKind) {
    case EFailureKind::Korvex:
        throw KorvexError(u"Server neodpovídá"_s);
    case EFailureKind::Int:
        // A non-exception value; workFailureIsShown expects the runner to report it as "int".
        throw 42;
    case EFailureKind::Silent:
    case EFailureKind::None:
        break;
    }
    throw TSilentFailure();
}

} // namespace

void TestRequestRunner::init()
{
    m_uiThread = std::this_thread::get_id();
    m_window = std::make_unique<TRunnerTestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestRequestRunner::cleanup()
{
    // Destroying the window while a job still runs would make the next case start with a leftover
    // job, so the wait comes first.
    QTRY_COMPARE(TRequestJobs::RunningCount(), 0);
    m_window.reset();
}

void TestRequestRunner::CloseErrorBox()
{
    QMessageBox* box = ErrorBox();
    QVERIFY(box);
    // Clicking Ok, rather than hiding the box, closes it the way a user does; the retry then waits
    // until no visible box is found by that name.
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!ErrorBox());
}

void TestRequestRunner::endingFollowsTheOutcome_data()
{
    QTest::addColumn<bool>("workFails");
    QTest::addColumn<bool>("withErrorProc");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QString>("stepRun");
    QTest::addColumn<int>("valueSeen");
    QTest::addColumn<bool>("panelAfter");

    QTest::newRow("done") << false << true << false << u"finished"_s << 42 << false;
    QTest::newRow("done, nested: panel kept for the follow-up") << false << true << true << u"finished"_s << 42 << true;
    QTest::newRow("failed") << true << true << false << u"error"_s << -1 << false;
    QTest::newRow("failed, nested: panel hidden anyway") << true << true << true << u"error"_s << -1 << false;
    // With no failure step the completion step still runs, with a default-constructed int (0); the
    // panel stays up only when the job is nested.
    QTest::newRow("failed, no failure step: empty value") << true << false << false << u"finished"_s << 0 << false;
    QTest::newRow("failed, no failure step, nested") << true << false << true << u"finished"_s << 0 << true;
}

void TestRequestRunner::endingFollowsTheOutcome()
{
    QFETCH(bool, workFails);
    QFETCH(bool, withErrorProc);
    QFETCH(bool, nested);
    QFETCH(QString, stepRun);
    QFETCH(int, valueSeen);
    QFETCH(bool, panelAfter);

    // Shared with the steps, so a test that stops early leaves nothing dangling for a late ending.
    struct TSeen
    {
        QSemaphore release;
        std::optional<std::thread::id> workThread;
        std::optional<std::thread::id> stepThread;
        QString ran;
        int value = -1;
        bool panelDuringStep = false;
    };
    // Held by the lambdas as well, so a late step still writes into a live object even if a check
    // below has already returned.
    auto seen = std::make_shared<TSeen>();
    TRunnerTestWindow* window = m_window.get();

    TTarvikRequestThread<int>::Create(
        [seen, workFails] {
            seen->workThread = std::this_thread::get_id();
            // Waits for the test's release; -2 after a 10 s timeout means the test never let the
            // worker go.
            if (!seen->release.tryAcquire(1, 10000))
                return -2;
            if (workFails)
                Throw(EFailureKind::Korvex);
            return 42;
        },
        [seen, window](int AValue) {
            seen->ran += u"finished"_s;
            seen->value = AValue;
            seen->stepThread = std::this_thread::get_id();
            seen->panelDuringStep = window->Panel()->isVisible();
        },
        withErrorProc ? TTarvikRequestThread<int>::TErrorProc([seen](const std::exception& AFailure) {
            seen->ran += u"error"_s;
            seen->stepThread = std::this_thread::get_id();
            // Maps the message to -1 when it is the one thrown by the work step and to -3
            // otherwise, so the row can compare a plain number.
            seen->value = FailureMessage(AFailure) == u"Server neodpovídá"_s ? -1 : -3;
        })
                      : TTarvikRequestThread<int>::TErrorProc(),
        window, nested);

    // The panel is up from the moment the job exists, while its work step runs.
    const bool panelAtCreation = window->Panel()->isVisible();
    const bool spinnerAtCreation = window->Panel()->Indicator()->IsAnimating();
    // Lets the event loop run for a while so a step that ran too early would show up in ranEarly.
    QTest::qWait(20);
    const bool ranEarly = !seen->ran.isEmpty();
    seen->release.release();
    QVERIFY(panelAtCreation);
    QVERIFY(spinnerAtCreation);
    QVERIFY(!ranEarly);

    QTRY_VERIFY(!seen->ran.isEmpty());
    QCOMPARE(seen->ran, stepRun);
    QCOMPARE(seen->value, valueSeen);
    if (stepRun == u"finished"_s)
        QVERIFY2(seen->panelDuringStep, "the completion step runs before the panel is hidden");
    QVERIFY(seen->workThread.has_value());
    QVERIFY(*seen->workThread != m_uiThread);
    // The completion or failure step must have run on the UI thread captured in init().
    QCOMPARE(seen->stepThread, std::optional(m_uiThread));
    QCOMPARE(window->Panel()->isVisible(), panelAfter);
    QCOMPARE(window->Panel()->Indicator()->IsRunning(), panelAfter);
    // No row expects an error box, not even the failed rows without a failure step.
    QVERIFY(!ErrorBox());
}

void TestRequestRunner::workFailureIsShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("failure with a message") << int(EFailureKind::Korvex) << u"Server neodpovídá"_s;
    QTest::newRow("thrown value without a message") << int(EFailureKind::Int) << u"int"_s;
    QTest::newRow("exception with an empty text") << int(EFailureKind::Silent) << u"(anonymous namespace)::TSilentFailure"_s;
}

void TestRequestRunner::workFailureIsShown()
{
    QFETCH(int, kind);
    QFETCH(QString, message);

    bool anonymous = false;
    bool finished = false;
    TTarvikRequestThread<QString>::Create(
        [kind]() -> QString { Throw(EFailureKind(kind)); },
        [&](const QString&) { finished = true; },
        [&](const std::exception& AFailure) {
            // Only the Korvex row expects the failure not to be an EAnonymousThreadException; the
            // int and empty-text failures are expected to arrive wrapped in it.
            anonymous = dynamic_cast<const EAnonymousThreadException*>(&AFailure) != nullptr;
            // The failure step shows the box itself; the checks below go by the box, not by the
            // step.
            m_window->ShowError(FailureMessage(AFailure));
        },
        m_window.get(), true);

    // Polls until the box exists, since the failure reaches the UI thread asynchronously.
    QTRY_VERIFY(ErrorBox());
    QMessageBox* box = ErrorBox();
    QCOMPARE(box->text(), message);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QVERIFY(box->isVisible());
    QCOMPARE(anonymous, EFailureKind(kind) != EFailureKind::Korvex);
    QVERIFY(!finished);
    QVERIFY(!m_window->Panel()->isVisible());
    CloseErrorBox();
}

void TestRequestRunner::failingStepIsShown_data()
{
    QTest::addColumn<bool>("workFails");
    QTest::addColumn<bool>("nested");

    QTest::newRow("completion step") << false << false;
    QTest::newRow("completion step of a nested job") << false << true;
    QTest::newRow("failure step") << true << false;
}

void TestRequestRunner::failingStepIsShown()
{
    QFETCH(bool, workFails);
    QFETCH(bool, nested);

    bool stepRan = false;
    TTarvikRequestThread<bool>::Create(
        [workFails] {
            if (workFails)
                Throw(EFailureKind::Korvex);
            return true;
        },
        [&](bool) {
            stepRan = true;
            // A step that throws must still end with an error box showing its message and with the
            // panel hidden.
            throw KorvexError(u"Seznam nelze zobrazit"_s);
        },
        [&](const std::exception&) {
            stepRan = true;
            throw KorvexError(u"Seznam nelze zobrazit"_s);
        },
        m_window.get(), nested);

    QTRY_VERIFY(ErrorBox());
    QVERIFY(stepRan);
    QCOMPARE(ErrorBox()->text(), u"Seznam nelze zobrazit"_s);
    // A nested chain broken by its own completion step must not leave the window covered.
    QVERIFY(!m_window->Panel()->isVisible());
    CloseErrorBox();
}

void TestRequestRunner::nestedChainKeepsThePanelUntilItsLastJob()
{
    struct TChain
    {
        // Keeps the second job's work step waiting, so the test can look at the window between the
        // first job's ending and the second's.
        QSemaphore holdSecond;
        std::atomic<bool> secondWorking = false;
        QStringList order;
        QList<bool> panelAtStep;
    };
    auto chain = std::make_shared<TChain>();
    TRunnerTestWindow* window = m_window.get();
    // Runs inside each completion step on the UI thread, recording the step's text together with
    // whether the panel was visible at that moment.
    auto record = [chain, window](const QString& AStep) {
        chain->order << AStep;
        chain->panelAtStep << window->Panel()->isVisible();
    };

    // The last job is not nested, so the panel is expected to go once its completion step has run.
    auto third = [record, window] {
        TTarvikRequestThread<int>::Create(
            [] { return 3; }, [record](int AValue) { record(u"third %1"_s.arg(AValue)); }, {}, window, false);
    };
    auto second = [record, chain, window, third] {
        TTarvikRequestThread<int>::Create(
            [chain] {
                chain->secondWorking = true;
                // 2 when released by the test, -2 after a 10 s timeout.
                return chain->holdSecond.tryAcquire(1, 10000) ? 2 : -2;
            },
            [record, third](int AValue) {
                record(u"second %1"_s.arg(AValue));
                third();
            },
            {}, window, true);
    };
    TTarvikRequestThread<int>::Create(
        [] { return 1; },
        [record, second](int AValue) {
            record(u"first %1"_s.arg(AValue));
            second();
        },
        {}, window, true);

    // Between the first job's ending and the second's, the window stays covered.
    QTRY_VERIFY(chain->secondWorking);
    // Gives a wrongly started third job time to show up in order.
    QTest::qWait(30);
    const QStringList orderWhileSecondWorks = chain->order;
    const bool panelWhileSecondWorks = window->Panel()->isVisible();
    chain->holdSecond.release();
    QCOMPARE(orderWhileSecondWorks, QStringList{u"first 1"_s});
    QVERIFY(panelWhileSecondWorks);

    QTRY_COMPARE(chain->order.size(), 3);
    QCOMPARE(chain->order, (QStringList{u"first 1"_s, u"second 2"_s, u"third 3"_s}));
    // Even the third, non-nested job's completion step still sees the panel, as completion steps
    // run before the panel is hidden.
    QCOMPARE(chain->panelAtStep, (QList<bool>{true, true, true}));
    QVERIFY(!window->Panel()->isVisible());
}

void TestRequestRunner::progressTextArrivesWhileTheWorkerWaits()
{
    // A detail left over from an earlier job, which must still show until the new work step sets
    // its own.
    m_window->SetLoadingDetail(u"Z minulé úlohy"_s);
    auto release = std::make_shared<QSemaphore>();
    auto setsSeenByWorker = std::make_shared<std::atomic<int>>(-1);
    auto textThread = std::make_shared<std::optional<std::thread::id>>();
    auto window = m_window.get();
    // DetailSets is read as a running count; the worker compares against this baseline to tell how
    // many sets happened during its call.
    const int setsBefore = window->DetailSets;
    auto done = std::make_shared<bool>(false);
    // If a check below returns early, the guard still lets the worker go; it is dismissed once the
    // test releases the worker itself.
    auto releaseOnExit = qScopeGuard([release] { release->release(); });

    TTarvikRequestThread<bool>::Create(
        [=] {
            // Passes a callable so the text is produced on the UI thread; the test records which
            // thread called it.
            const bool shown = TRequestJobs::SetProgress([=] {
                *textThread = std::this_thread::get_id();
                return u"Přihlašování..."_s;
            });
            // The call returns only once the UI thread has put the text up.
            *setsSeenByWorker = window->DetailSets - setsBefore;
            release->tryAcquire(1, 10000);
            return shown;
        },
        [done](bool AShown) { *done = AShown; }, {}, window, false);

    // Until the work step sets its own text, the panel shows the previous job's.
    QCOMPARE(window->Panel()->Detail(), u"Z minulé úlohy"_s);
    // Exactly one set seen by the worker right after SetProgress returned shows the call waited
    // for the UI thread.
    QTRY_COMPARE(setsSeenByWorker->load(), 1);
    QCOMPARE(window->Panel()->Detail(), u"Přihlašování..."_s);
    QVERIFY(window->Panel()->isVisible());
    QCOMPARE(*textThread, std::optional(m_uiThread));
    releaseOnExit.dismiss();
    release->release();

    QTRY_VERIFY(*done);
    QVERIFY(!window->Panel()->isVisible());
    // Hiding the panel leaves its last detail text in place.
    QCOMPARE(window->Panel()->Detail(), u"Přihlašování..."_s);
}

void TestRequestRunner::voidAndMoveOnlyJobsFreeThemselves()
{
    // 150 of each kind: the sum of the values 0..149 is 150 * 149 / 2 = 11175.
    constexpr int Jobs = 150;
    // Every step of every job captures this pointer, so a use count back at 1 shows that all 300
    // jobs destroyed their steps.
    auto sentinel = std::make_shared<int>(0);
    int voidDone = 0;
    int sum = 0;

    for (int i = 0; i < Jobs; ++i) {
        TTarvikRequestThread<void>::Create(
            [sentinel] {}, [sentinel, &voidDone] { ++voidDone; }, [sentinel](const std::exception&) {},
            m_window.get(), false);
        TTarvikRequestThread<std::unique_ptr<TTracked>>::Create(
            [i] { return std::make_unique<TTracked>(i); },
            [sentinel, &sum](std::unique_ptr<TTracked> AResult) { sum += AResult->Value; },
            [sentinel](const std::exception&) {}, m_window.get(), false);
    }

    QTRY_COMPARE(voidDone, Jobs);
    QTRY_COMPARE(sum, Jobs * (Jobs - 1) / 2);
    QTRY_COMPARE(TRequestJobs::RunningCount(), 0);
    QTRY_COMPARE(sentinel.use_count(), 1L);
    QCOMPARE(TTracked::Live.load(), 0);
    QVERIFY(!m_window->Panel()->isVisible());
}

void TestRequestRunner::closedWindowRunsNoStep()
{
    auto release = std::make_shared<QSemaphore>();
    auto sentinel = std::make_shared<int>(0);
    bool stepRan = false;

    TTarvikRequestThread<int>::Create(
        [release, sentinel] {
            release->tryAcquire(1, 10000);
            return 1;
        },
        [&stepRan](int) { stepRan = true; }, [&stepRan](const std::exception&) { stepRan = true; },
        m_window.get(), false);
    // Destroys the window while the worker is still waiting on release, so the job ends with no
    // window to run its steps in.
    m_window.reset();
    release->release();

    QTRY_COMPARE(TRequestJobs::RunningCount(), 0);
    // The job must still free its captures, even though neither step ran.
    QTRY_COMPARE(sentinel.use_count(), 1L);
    QVERIFY(!stepRan);
}

void TestRequestRunner::closingWindowReleasesAWaitingWorker()
{
    auto progressShown = std::make_shared<std::atomic<int>>(-1);
    auto stepRan = std::make_shared<bool>(false);

    TTarvikRequestThread<int>::Create(
        [progressShown] {
            *progressShown = TRequestJobs::SetProgress(u"Otevírání databáze..."_s) ? 1 : 0;
            return 1;
        },
        [stepRan](int) { *stepRan = true; }, {}, m_window.get(), false);

    // The UI thread does not get back to its events here: only WaitForIdle can let the worker go.
    QVERIFY(TRequestJobs::WaitForIdle(std::chrono::seconds(10)));
    QCOMPARE(progressShown->load(), 0);
    m_window.reset();
    QTest::qWait(20);
    QVERIFY(!*stepRan);

    // The runner still works for the next window.
    init();
    auto shown = std::make_shared<std::atomic<int>>(-1);
    TTarvikRequestThread<bool>::Create(
        [shown] { return TRequestJobs::SetProgress(u"Získávání databází..."_s); },
        [shown](bool AShown) { *shown = AShown ? 1 : 0; }, {}, m_window.get(), false);
    QTRY_COMPARE(shown->load(), 1);
    QCOMPARE(m_window->Panel()->Detail(), u"Získávání databází..."_s);
}


void TestRequestRunner::cancelGivesUpTheRunningJob_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("withErrorStep");
    QTest::newRow("Cancel, failure step") << false << true;
    QTest::newRow("Escape, failure step") << true << true;
    QTest::newRow("Cancel, no failure step") << false << false;
}

void TestRequestRunner::cancelGivesUpTheRunningJob()
{
    QFETCH(bool, escape);
    QFETCH(bool, withErrorStep);
    struct TRun
    {
        std::atomic<bool> sawCancel = false;
        std::atomic<bool> workDone = false;
        QStringList steps;
    };
    auto run = std::make_shared<TRun>();
    TPanelLoading* panel = m_window->Panel();
    // Shortens the wait before the Cancel button appears to 150 ms so the test reaches it quickly.
    panel->SetCancelDelay(std::chrono::milliseconds(150));
    m_window->Loading().SetCancelTexts(u"Cancel"_s, u"The call was given up."_s);

    // Left empty when withErrorStep is false, so that row runs the job without a failure step.
    TTarvikRequestThread<int>::TErrorProc onError;
    if (withErrorStep) {
        onError = [run](const std::exception& AFailure) {
            const auto* korvex = dynamic_cast<const KorvexError*>(&AFailure);
            // Records whether the failure was a KorvexError marked cancelled, together with its
            // text, as one string.
            run->steps << u"failed %1 %2"_s.arg(korvex && korvex->cancelled() ? u"cancelled"_s : u"other"_s,
                                                QString::fromUtf8(AFailure.what()));
        };
    }
    TTarvikRequestThread<int>::Create(
        [run] {
            // The worker sees the token trip, then still comes back with a value, as a late answer would.
            const std::shared_ptr<KorvexCancellation> token = KorvexCancellation::Current();
            // Polls every 10 ms for up to 1000 rounds (10 s) until the token reports cancellation;
            // a null token skips the wait.
            for (int i = 0; i < 1000 && token && !token->IsCancelled(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            run->sawCancel = token && token->IsCancelled();
            // Keeps the worker busy for another 100 ms after cancellation, so the checks right
            // after the click run while it is still working.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            run->workDone = true;
            return 7;
        },
        [run](int AValue) { run->steps << u"finished %1"_s.arg(AValue); }, onError, m_window.get());

    QPushButton* cancel = panel->CancelButton();
    QVERIFY(panel->isVisible());
    // The button is expected hidden at first and only shown once the 150 ms delay has passed.
    QVERIFY(!cancel->isVisible()); // not at once: most requests end before the user would reach for it
    QTRY_VERIFY(cancel->isVisible());
    QCOMPARE(cancel->text(), u"Cancel"_s);
    QCOMPARE(cancel->accessibleName(), u"Cancel"_s);

    if (escape)
        QTest::keyClick(panel, Qt::Key_Escape);
    else
        QTest::mouseClick(cancel, Qt::LeftButton);

    // Control is back at once, while the worker is still finishing.
    QVERIFY(!panel->isVisible());
    QVERIFY(!run->workDone);
    if (withErrorStep) {
        QCOMPARE(run->steps, QStringList{u"failed cancelled The call was given up."_s});
        QVERIFY(!ErrorBox()); // the failure step decides what to show
    } else {
        // Without a failure step, the completion step runs with a default 0 and the runner shows
        // the cancel text in its own error box.
        QCOMPARE(run->steps, QStringList{u"finished 0"_s});
        QVERIFY(ErrorBox());
        QCOMPARE(ErrorBox()->text(), u"The call was given up."_s);
        CloseErrorBox();
    }

    // The worker's value comes later and is dropped.
    QTRY_COMPARE(TRequestJobs::RunningCount(), 0);
    QVERIFY(run->sawCancel);
    // Leaves time for the worker's late 7 to arrive; the step count staying at 1 shows it was
    // dropped.
    QTest::qWait(50);
    QCOMPARE(run->steps.size(), 1);
    QVERIFY(!panel->isVisible());

    // The next job runs as usual; its panel offers Cancel only after the delay again.
    std::atomic<bool> release = false;
    TTarvikRequestThread<int>::Create(
        [&release] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 8;
        },
        [run](int AValue) { run->steps << u"finished %1"_s.arg(AValue); }, onError, m_window.get());
    QVERIFY(panel->isVisible());
    // A new job starts with Cancel hidden again, whatever the previous job did.
    QVERIFY(!cancel->isVisible());
    release = true;
    QTRY_COMPARE(run->steps.size(), 2);
    QCOMPARE(run->steps.last(), u"finished 8"_s);
    QVERIFY(!panel->isVisible());
}

QTEST_MAIN(TestRequestRunner)
#include "tst_request_runner.moc"
