#pragma once

#include <QTimer>
#include <QWidget>

// The circular spinner of the loading panel: a rotating arc, painted by hand, animated only while started and shown.
class TAniIndicatorLoading final : public QWidget
{
    Q_OBJECT

public:
    explicit TAniIndicatorLoading(QWidget* AParent = nullptr);

    void Start(); // shows the spinner and starts the rotation
    void Stop();  // stops the rotation and hides the spinner

    [[nodiscard]] bool IsRunning() const { return m_running; }
    // True while the rotation timer actually ticks (started and on screen).
    [[nodiscard]] bool IsAnimating() const { return m_timer.isActive(); }
    [[nodiscard]] int Angle() const { return m_angle; }

    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    void Tick();

    QTimer m_timer;
    int m_angle = 0;
    bool m_running = false;
};
