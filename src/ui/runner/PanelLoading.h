#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class QLabel;
class QPushButton;
class QTimer;
class TAniIndicatorLoading;

// The loading overlay: a dimmed backdrop over its whole parent with a rounded info box in the middle (spinner,
// caption, progress text). While shown it takes every mouse, wheel, touch and key event aimed at its parent's
// widgets, so nothing beneath can be started while a request runs. A request that runs for a few seconds may be
// given up: the box then offers Cancel (`PanelLoadingCancel`), and Escape does the same.
class TPanelLoading final : public QWidget
{
    Q_OBJECT

public:
    // Becomes a hidden child of AParent and follows its size from then on.
    explicit TPanelLoading(QWidget* AParent);
    ~TPanelLoading() override;

    void StartLoading(); // to the front, visible, spinner running
    void StopLoading();  // hidden, to the back, spinner stopped

    void SetCaption(const QString& AText);
    void SetDetail(const QString& AText);
    // The Cancel button's text and accessible name, in the interface language.
    void SetCancelText(const QString& AText);
    // Whether a running request can be given up now. The button shows once the panel has been up for the
    // cancel delay and an offer stands; withdrawing the offer hides it.
    void SetCancelOffered(bool AOffered);
    // How long the panel is up before it offers Cancel.
    void SetCancelDelay(std::chrono::milliseconds ADelay);

    static constexpr std::chrono::milliseconds DefaultCancelDelay{3000};

    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QString Detail() const;
    [[nodiscard]] TAniIndicatorLoading* Indicator() const { return m_indicator; }
    [[nodiscard]] QWidget* InfoBox() const { return m_info; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }

Q_SIGNALS:
    // Cancel was clicked or Escape pressed while Cancel was offered.
    void cancelRequested();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    [[nodiscard]] bool IsCoveredInput(QObject* AReceiver, const QEvent* AEvent) const;
    void SetInputGuard(bool AOn);
    void CentreInfo();
    void UpdateCancel();
    // An Escape key press while Cancel is shown: asks for the cancel and tells that the event was used.
    bool TakeEscape(const QEvent* AEvent);

    QWidget* m_info = nullptr;
    TAniIndicatorLoading* m_indicator = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_cancelDelay = nullptr;
    bool m_cancelOffered = false;
    QPointer<QWidget> m_focusBefore;
    bool m_guarding = false;
};
