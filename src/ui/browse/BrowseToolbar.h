#pragma once

#include <QIcon>
#include <QWidget>

class QToolButton;

// The bottom bar of a browse screen: a brand-blue strip of white icon buttons, as the header bar looks.
class TBrowseToolbar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 48;

    enum class Icon { Reload, Sort, Edit, Actions, Share };

    TBrowseToolbar(const QString& AName, QWidget* AParent);

    // Adds a button to the bar, left to right; a stretch between buttons is added with AddStretch.
    QToolButton* AddButton(const QString& AName, Icon AIcon);
    void AddStretch();

    // The white pictogram of a button.
    [[nodiscard]] static QIcon IconOf(Icon AIcon);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};
