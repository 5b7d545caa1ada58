/*
 * Shows the graph bitmap in a scroll area, on a canvas sized to the bitmap at the current scale
 * but never smaller than the viewport, so small pictures sit centred and large ones scroll. The
 * canvas paints straight from the view's m_image and m_scale, which SetBitmap and SetBitmapScale
 * change before they resize and repaint it. Left-button input on the viewport is taken over to
 * tell a tap from a drag, and Ctrl+wheel notches become ZoomSteps for the screen to act on.
 */
#include "reports/TGraphView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The canvas inside the scroll area: the picture drawn at the viewer's scale, on the screen's own background.
class TGraphCanvas final : public QWidget
{
public:
    explicit TGraphCanvas(const TGraphView* AView) : m_view(AView) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage& image = m_view->Bitmap();
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_view->BitmapScale() < 1.0);
        const QSizeF shown = QSizeF(image.size()) * m_view->BitmapScale();
        // Centred when smaller than the viewer.
        const QPointF at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.drawImage(QRectF(at, shown), image);
    }

private:
    const TGraphView* m_view;
};

constexpr int DragThreshold = 8;

} // namespace

TGraphView::TGraphView(QWidget* AParent) : QScrollArea(AParent)
{
    setObjectName(QStringLiteral("ImageControlGraph"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    setWidget(new TGraphCanvas(this));
    widget()->resize(0, 0);
}

void TGraphView::SetBitmap(const QImage& AImage)
{
    m_image = AImage;
    SetBitmapScale(m_scale);
}

void TGraphView::SetBitmapScale(double AScale)
{
    m_scale = AScale;
    const QSize shown = (QSizeF(m_image.size()) * m_scale).toSize();
    // At least the viewer's size, so a small picture sits in the middle.
    widget()->resize(shown.expandedTo(viewport()->size()));
    widget()->update();
}

void TGraphView::resizeEvent(QResizeEvent* AEvent)
{
    QScrollArea::resizeEvent(AEvent);
    Q_EMIT Resized();
    // Resized is emitted first, so a fitted screen can set a new scale. The canvas is then
    // re-sized for the new viewport at the scale now in force.
    SetBitmapScale(m_scale);
}

void TGraphView::wheelEvent(QWheelEvent* AEvent)
{
    if (!(AEvent->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(AEvent);
        return;
    }
    // A notch is 120; touchpads send parts of one, which add up.
    m_wheelRest += AEvent->angleDelta().y();
    // Integer division truncates towards zero. For example, a rest of 90 plus 60 is 150, which
    // gives one step with 30 left over; −150 gives −1 step with −30 left over.
    const int steps = m_wheelRest / 120;
    m_wheelRest -= steps * 120;
    if (steps != 0)
        Q_EMIT ZoomSteps(steps);
    AEvent->accept();
}

bool TGraphView::viewportEvent(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(AEvent);
        if (press->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragged = false;
            m_pressAt = press->position().toPoint();
            m_scrollAtPress = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const QPoint moved = static_cast<QMouseEvent*>(AEvent)->position().toPoint() - m_pressAt;
        // Beyond 8 pixels of Manhattan distance the press becomes a drag, and it stays one until
        // release, even if the pointer comes back.
        if (moved.manhattanLength() > DragThreshold)
            m_dragged = true;
        if (m_dragged) {
            // The view scrolls against the movement, starting from the offsets at the press. A
            // drag 20 pixels to the right lowers the horizontal scroll by 20, so the picture
            // follows the pointer.
            horizontalScrollBar()->setValue(m_scrollAtPress.x() - moved.x());
            verticalScrollBar()->setValue(m_scrollAtPress.y() - moved.y());
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_pressed && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
            m_pressed = false;
            if (!m_dragged)
                Q_EMIT Tapped();
        }
        return true;
    default:
        break;
    }
    return QScrollArea::viewportEvent(AEvent);
}
