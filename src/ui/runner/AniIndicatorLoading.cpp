#include "runner/AniIndicatorLoading.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int TickMs = 30;
constexpr int DegreesPerTick = 12;
const QColor ArcColour = QColor::fromRgba(0xFF0083B3);
const QColor TrackColour = QColor::fromRgba(0x260083B3);

} // namespace

TAniIndicatorLoading::TAniIndicatorLoading(QWidget* AParent) : QWidget(AParent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &TAniIndicatorLoading::Tick);
}

void TAniIndicatorLoading::Start()
{
    m_running = true;
    show();
    if (isVisible())
        m_timer.start();
}

void TAniIndicatorLoading::Stop()
{
    m_running = false;
    m_timer.stop();
    hide();
}

void TAniIndicatorLoading::Tick()
{
    m_angle = (m_angle + DegreesPerTick) % 360;
    update();
}

void TAniIndicatorLoading::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    if (m_running)
        m_timer.start();
}

void TAniIndicatorLoading::hideEvent(QHideEvent* AEvent)
{
    // Nothing to animate while the window or the panel is hidden; Start state is kept for the next show.
    m_timer.stop();
    QWidget::hideEvent(AEvent);
}

void TAniIndicatorLoading::paintEvent(QPaintEvent* /*AEvent*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = qMax<qreal>(3.0, width() / 10.0);
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);

    painter.setPen(QPen(TrackColour, pen));
    painter.drawEllipse(ring);

    // A 270-degree arc whose head turns clockwise; Qt angles are in 1/16 degree, counter-clockwise.
    painter.setPen(QPen(ArcColour, pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
}
