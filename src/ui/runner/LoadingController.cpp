/*
 * Implements TRequestHost over one window: it creates a TPanelLoading overlay on that window,
 * drives its caption, detail and spinner, and shows warning boxes there. Cancelling is a single
 * offer at a time, keyed by an opaque job pointer: OfferCancel stores a callback, the panel's
 * cancelRequested signal runs it with the cancelled message, and WithdrawCancel clears it only for
 * the job that made it. Window and panel are held by QPointer, so every method checks the panel
 * before use.
 */
#include "runner/LoadingController.h"

#include "runner/AniIndicatorLoading.h"
#include "runner/PanelLoading.h"
#include "widgets/DialogButtonTexts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

// The connection's context is the panel, so the link ends when the panel is destroyed.
TLoadingController::TLoadingController(QWidget* AWindow)
    : m_window(AWindow), m_panel(new TPanelLoading(AWindow)), m_cancelledText(u"Požadavek na server byl zrušen, jeho odpověď se nepoužije."_s)
{
    // The panel is a child of the window, which outlives this controller only while the window is destroyed.
    QObject::connect(m_panel, &TPanelLoading::cancelRequested, m_panel, [this] { CancelRequested(); });
}

void TLoadingController::ShowLoading(const QString& AText)
{
    if (!m_panel)
        return;
    // The detail is set before the panel starts, so the first painted frame already shows it.
    m_panel->SetDetail(AText);
    m_panel->StartLoading();
    // Synchronous work follows at once and blocks the thread: let the panel be painted first. User input stays
    // queued; the panel swallows it once it is delivered.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TLoadingController::HideLoading()
{
    if (!m_panel)
        return;
    m_panel->StopLoading();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TLoadingController::ShowError(const QString& AText)
{
    // The window's title when it has one; otherwise the application's display name.
    const QString title = m_window && !m_window->windowTitle().isEmpty() ? m_window->windowTitle()
                                                                          : QGuiApplication::applicationDisplayName();
    auto* box = new QMessageBox(QMessageBox::Warning, title, AText, QMessageBox::Ok, m_window);
    box->setObjectName(u"MessageError"_s);
    DialogButtonTexts::Apply(*box, {{QDialogButtonBox::Ok, m_okText}});
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // The box opens without blocking; the overlay is hidden afterwards so the box is not left
    // waiting behind it.
    box->open();
    HideLoading();
}

void TLoadingController::SetLoadingCaption(const QString& AText)
{
    if (m_panel)
        m_panel->SetCaption(AText);
}

void TLoadingController::SetErrorButtonText(const QString& AText)
{
    m_okText = AText;
}

void TLoadingController::SetLoadingDetail(const QString& AText)
{
    if (m_panel)
        m_panel->SetDetail(AText);
}

void TLoadingController::ShowLoadingState()
{
    if (m_panel)
        m_panel->StartLoading();
}

void TLoadingController::HideLoadingState()
{
    if (m_panel)
        m_panel->StopLoading();
}

void TLoadingController::SetCancelTexts(const QString& AButton, const QString& AMessage)
{
    // An empty message keeps the previous one; the panel likewise ignores an empty button text.
    if (!AMessage.isEmpty())
        m_cancelledText = AMessage;
    if (m_panel)
        m_panel->SetCancelText(AButton);
}

void TLoadingController::OfferCancel(const void* AJob, std::function<void(const QString& AMessage)> ACancel)
{
    // Replaces any earlier offer; an empty function stores the job but shows no button.
    m_cancelJob = AJob;
    m_cancel = std::move(ACancel);
    if (m_panel)
        m_panel->SetCancelOffered(static_cast<bool>(m_cancel));
}

void TLoadingController::WithdrawCancel(const void* AJob)
{
    // Only the job whose offer stands may withdraw it: if job A finished after job B had made its
    // offer, A's withdrawal leaves B's button in place.
    if (AJob != m_cancelJob)
        return;
    m_cancelJob = nullptr;
    m_cancel = nullptr;
    if (m_panel)
        m_panel->SetCancelOffered(false);
}

void TLoadingController::CancelRequested()
{
    // Taken out first: the job's ending withdraws its offer and may start another job with an offer of its own.
    const std::function<void(const QString&)> cancel = std::exchange(m_cancel, nullptr);
    // Clearing the job too makes a later WithdrawCancel from the cancelled job a no-op.
    m_cancelJob = nullptr;
    if (m_panel)
        m_panel->SetCancelOffered(false);
    if (cancel)
        cancel(m_cancelledText);
}

// The window serves as the request context; it is null once the window is destroyed.
QObject* TLoadingController::RequestContext() const
{
    return m_window;
}

TPanelLoading* TLoadingController::Panel() const
{
    return m_panel;
}

QWidget* TLoadingController::Window() const
{
    return m_window;
}
