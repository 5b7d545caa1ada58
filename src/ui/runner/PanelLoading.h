#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class TAniIndicatorLoading;

// The loading overlay: a dimmed backdrop over its whole parent with a rounded info box in the middle (spinner,
// caption, progress text). While shown it takes every mouse, wheel, touch and key event aimed at its parent's
// widgets, so nothing beneath can be started while a request runs.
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

    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QString Detail() const;
    [[nodiscard]] TAniIndicatorLoading* Indicator() const { return m_indicator; }
    [[nodiscard]] QWidget* InfoBox() const { return m_info; }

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

    QWidget* m_info = nullptr;
    TAniIndicatorLoading* m_indicator = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_detail = nullptr;
    QPointer<QWidget> m_focusBefore;
    bool m_guarding = false;
};
