#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// A drawer that slides in from the right edge over its parent, with a dimmed backdrop behind it whose tap closes
// it. startShowing() is emitted before every opening so the owner can rebuild the content.
class TSlideDrawer final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DrawerWidth = 250;

    TSlideDrawer(const QString& name, QWidget* parent);

    // The widget shown in the drawer; it fills it.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }

    // True from the start of an opening until the start of a closing.
    [[nodiscard]] bool isOpen() const { return m_open; }
    void ShowMaster();
    void HideMaster();
    // Slide duration; 0 moves at once.
    void setAnimationDuration(int milliseconds);

Q_SIGNALS:
    void startShowing();
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void slideTo(int x, bool hideAtEnd);

    QWidget* m_backdrop = nullptr;
    QPointer<QWidget> m_content;
    QPropertyAnimation* m_animation = nullptr;
    bool m_open = false;
};
