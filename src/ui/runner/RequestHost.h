#pragma once

#include <QString>

#include <functional>

class QObject;

// What a background request needs from the window it runs in: the loading panel, its texts and the error box.
// The main window implements it (usually by forwarding to a TLoadingController); every method runs on the UI thread.
class TRequestHost
{
public:
    virtual ~TRequestHost() = default;

    // For synchronous work on the UI thread: panel to the front with AText as progress text, spinner running,
    // pending events processed once so the panel is painted before the work blocks the thread.
    virtual void ShowLoading(const QString& AText) = 0;
    // Hides the panel and processes pending events once; also ends a chain of nested jobs.
    virtual void HideLoading() = 0;
    // A window-modal warning box with one OK button (object name "MessageError", opened asynchronously),
    // then HideLoading.
    virtual void ShowError(const QString& AText) = 0;

    // The caption above the progress text ("xLensLabelLoading"); set when the interface texts are refreshed.
    virtual void SetLoadingCaption(const QString& AText) = 0;
    // The progress text; it keeps its value until set again, also while the panel is hidden.
    virtual void SetLoadingDetail(const QString& AText) = 0;

    // The loading state a job shows when it is created: panel in front and visible, spinner running.
    // Texts are left as they are and no events are processed.
    virtual void ShowLoadingState() = 0;
    // The loading state a job leaves when it ends: panel hidden and sent to the back, spinner stopped.
    virtual void HideLoadingState() = 0;

    // The job whose work step runs now offers the user a way to give it up: the overlay's Cancel calls ACancel
    // with the message to show. A later offer replaces an earlier one. AJob only tells the offers apart.
    virtual void OfferCancel(const void* AJob, std::function<void(const QString& AMessage)> ACancel)
    {
        (void)AJob;
        (void)ACancel;
    }
    // Withdraws AJob's offer when it is still the one standing (a follow-up job may have made its own meanwhile).
    virtual void WithdrawCancel(const void* AJob) { (void)AJob; }

    // A UI-thread object that lives as long as the window. A job whose context is gone when it ends runs
    // neither step, since the screens the steps would touch no longer exist.
    [[nodiscard]] virtual QObject* RequestContext() const = 0;

protected:
    TRequestHost() = default;
    TRequestHost(const TRequestHost&) = default;
    TRequestHost& operator=(const TRequestHost&) = default;
};
