#pragma once

#include "runner/LoadingController.h"
#include "runner/PanelLoading.h"

#include <QWidget>

#include <atomic>

// A small window that hosts the loading overlay the way the main window does: it implements the request host by
// forwarding to a TLoadingController, and counts progress texts so tests can tell when one has arrived.
class TRunnerTestWindow final : public QWidget, public TRequestHost
{
public:
    TRunnerTestWindow() : m_loading(this)
    {
        setWindowTitle(QStringLiteral("TARVIK Lens"));
        resize(480, 720);
    }

    void ShowLoading(const QString& AText) override { m_loading.ShowLoading(AText); }
    void HideLoading() override { m_loading.HideLoading(); }
    void ShowError(const QString& AText) override { m_loading.ShowError(AText); }
    void SetLoadingCaption(const QString& AText) override { m_loading.SetLoadingCaption(AText); }
    void SetLoadingDetail(const QString& AText) override
    {
        m_loading.SetLoadingDetail(AText);
        ++DetailSets;
    }
    void ShowLoadingState() override { m_loading.ShowLoadingState(); }
    void HideLoadingState() override { m_loading.HideLoadingState(); }
    void OfferCancel(const void* AJob, std::function<void(const QString& AMessage)> ACancel) override
    {
        m_loading.OfferCancel(AJob, std::move(ACancel));
    }
    void WithdrawCancel(const void* AJob) override { m_loading.WithdrawCancel(AJob); }
    [[nodiscard]] QObject* RequestContext() const override { return m_loading.RequestContext(); }

    [[nodiscard]] TPanelLoading* Panel() const { return m_loading.Panel(); }
    [[nodiscard]] TLoadingController& Loading() { return m_loading; }

    std::atomic<int> DetailSets = 0;

private:
    TLoadingController m_loading;
};
