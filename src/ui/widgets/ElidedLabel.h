#pragma once

#include <QLabel>

// A one-line label that cuts its text at a character with an ellipsis when it does not fit; text() keeps the
// whole text.
class TElidedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;
    // The text as it is painted at the current width.
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
