#pragma once

#include <QImage>
#include <QScrollArea>

// The graph's picture (ImageControlGraph): a scrollable viewer that shows a bitmap at a settable scale, never
// stretched beyond what the scale says. A tap (press and release without dragging) is reported; dragging moves
// the picture; Ctrl+wheel asks for a zoom step.
class TGraphView final : public QScrollArea
{
    Q_OBJECT

public:
    explicit TGraphView(QWidget* AParent);

    void SetBitmap(const QImage& AImage);
    [[nodiscard]] const QImage& Bitmap() const { return m_image; }
    // The scale the bitmap is shown at (1: one picture pixel per screen unit).
    void SetBitmapScale(double AScale);
    [[nodiscard]] double BitmapScale() const { return m_scale; }
    // The area the picture is shown in.
    [[nodiscard]] QSize ViewerSize() const { return viewport()->size(); }

Q_SIGNALS:
    void Tapped();
    void Resized();
    // Ctrl+wheel: ASteps notches away from the user (positive) or towards (negative).
    void ZoomSteps(int ASteps);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool viewportEvent(QEvent* AEvent) override;

private:
    QImage m_image;
    double m_scale = 1.0;
    QPoint m_pressAt;
    QPoint m_scrollAtPress;
    bool m_dragged = false;
    bool m_pressed = false;
    int m_wheelRest = 0;
};
