#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractItemView;
class QMouseEvent;
class QWidget;

// Turns input on the tiles of a list into two signals: a tap (a click, or Enter on the current tile) opens a tile;
// a long press, a double tap, a release of the right mouse button or the menu key asks for edit mode. A press that
// moves further than a drag before release is neither. Touches arrive as the mouse events the platform makes of them.
class TTileInput final : public QObject
{
    Q_OBJECT

public:
    // Watches AView's tiles; becomes a child of AView.
    explicit TTileInput(QAbstractItemView* AView);

    // How long a press must be held to count as a long press (the platform's press-and-hold time by default).
    void SetLongPressInterval(int AMilliseconds) { m_longPress.setInterval(AMilliseconds); }
    [[nodiscard]] int LongPressInterval() const { return m_longPress.interval(); }

Q_SIGNALS:
    void itemClick(int ARow);
    void editModeRequest(int ARow);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    [[nodiscard]] int rowAt(const QPoint& APos) const;
    void viewportMouse(QEvent* AEvent);
    void longPressed();
    void reset();

    QAbstractItemView* m_view;
    QWidget* m_viewport; // the viewport the filter was installed on, compared without asking the view
    QTimer m_longPress;
    int m_pressedRow = -1;
    QPoint m_pressPos;
    bool m_pressConsumed = false; // the press became a long press or a double tap, or moved away
};
