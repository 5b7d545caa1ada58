#pragma once

#include "runner/RequestHost.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TPanelLoading;

// The ready-made TRequestHost: owns nothing but creates the loading overlay over a window and drives it, and shows
// the error box on that window. The main window keeps one and forwards its TRequestHost methods to it.
class TLoadingController final : public TRequestHost
{
public:
    // Creates the overlay (`PanelLoading`, hidden) as a child of AWindow, covering it completely.
    explicit TLoadingController(QWidget* AWindow);

    void ShowLoading(const QString& AText) override;
    void HideLoading() override;
    void ShowError(const QString& AText) override;
    void SetLoadingCaption(const QString& AText) override;
    void SetLoadingDetail(const QString& AText) override;
    void ShowLoadingState() override;
    void HideLoadingState() override;
    void OfferCancel(const void* AJob, std::function<void(const QString& AMessage)> ACancel) override;
    void WithdrawCancel(const void* AJob) override;
    [[nodiscard]] QObject* RequestContext() const override;

    // The text of the error box's OK button, in the interface language (Qt's own text while empty).
    void SetErrorButtonText(const QString& AText);
    // The overlay's Cancel button and the message a cancelled call leaves, in the interface language.
    void SetCancelTexts(const QString& AButton, const QString& AMessage);

    [[nodiscard]] TPanelLoading* Panel() const;
    [[nodiscard]] QWidget* Window() const;

private:
    void CancelRequested();

    QPointer<QWidget> m_window;
    QPointer<TPanelLoading> m_panel;
    QString m_okText;
    QString m_cancelledText;
    const void* m_cancelJob = nullptr; // whose offer stands; null when none does
    std::function<void(const QString&)> m_cancel;
};
