#pragma once

#include <QWidget>

class QToolButton;
class TElidedLabel;

// The bar above the screens: Back button, header text, the hidden notification button and the menu button, on a
// brand-blue fill with rounded lower corners and a drop shadow.
class THeaderBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 48;
    static constexpr int CornerRadius = 5;
    static inline const QColor FillColor = QColor::fromRgba(0xFF0083B3);

    explicit THeaderBar(QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* ButtonBack() const { return m_back; }
    [[nodiscard]] QToolButton* ButtonMenu() const { return m_menu; }
    [[nodiscard]] QToolButton* btnNotification() const { return m_notification; }
    [[nodiscard]] TElidedLabel* lblProfile() const { return m_profile; }

Q_SIGNALS:
    void backClicked();
    void menuClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* m_back = nullptr;
    QToolButton* m_menu = nullptr;
    QToolButton* m_notification = nullptr;
    TElidedLabel* m_profile = nullptr;
};
