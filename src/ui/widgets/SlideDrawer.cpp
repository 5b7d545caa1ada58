/*
 * Slides a fixed-width panel in from the right edge of its parent, over a dimmed backdrop that is
 * a sibling in the same parent. ShowMaster and HideMaster flip m_open first and then hand a target
 * x to slideTo, which either animates "pos" or moves at once. The widget is hidden and hidden()
 * emitted only when a closing slide ends while the drawer is still closed. An event filter on the
 * parent calls place() on every parent resize, keeping the height, the resting x and the backdrop
 * matched to the parent.
 */
#include "widgets/SlideDrawer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The dimmed area beside an open drawer; a press on it closes the drawer.
class TDrawerBackdrop final : public QWidget
{
public:
    TDrawerBackdrop(TSlideDrawer* drawer, QWidget* parent) : QWidget(parent), m_drawer(drawer)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(u"background: rgba(0, 0, 0, 70);"_s);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_drawer->HideMaster();
    }

private:
    TSlideDrawer* m_drawer;
};

} // namespace

TSlideDrawer::TSlideDrawer(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TSlideDrawer { background: white; }"_s);
    // The backdrop is a child of the parent, not of the drawer, so it can cover the parent's whole
    // rect beside the drawer.
    m_backdrop = new TDrawerBackdrop(this, parent);
    m_backdrop->setObjectName(name + u"Backdrop"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_animation = new QPropertyAnimation(this, "pos", this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    parent->installEventFilter(this);
    hide();
    // place() reads m_animation's state, so the animation must exist before this call.
    place();
}

void TSlideDrawer::setContent(QWidget* content)
{
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    layout()->addWidget(content);
}

void TSlideDrawer::setAnimationDuration(int milliseconds)
{
    m_animation->setDuration(milliseconds);
}

void TSlideDrawer::ShowMaster()
{
    // Repeated calls do nothing, so startShowing() fires once per real opening.
    if (m_open)
        return;
    Q_EMIT startShowing();
    m_open = true;
    m_backdrop->setGeometry(parentWidget()->rect());
    m_backdrop->show();
    m_backdrop->raise();
    // A drawer still visible from an interrupted closing starts sliding from where it is instead
    // of jumping back to the edge.
    if (!isVisible())
        move(parentWidget()->width(), 0);
    show();
    // The backdrop is raised first, so this raise puts the drawer above it.
    raise();
    slideTo(parentWidget()->width() - DrawerWidth, false);
}

void TSlideDrawer::HideMaster()
{
    if (!m_open)
        return;
    m_open = false;
    m_backdrop->hide();
    slideTo(parentWidget()->width(), true);
}

void TSlideDrawer::slideTo(int x, bool hideAtEnd)
{
    m_animation->stop();
    // Drops the finish handler of an interrupted slide, so an old closing cannot hide a drawer
    // that was reopened.
    disconnect(m_animation, &QPropertyAnimation::finished, this, nullptr);
    const QPoint target(x, 0);
    auto finish = [this, hideAtEnd] {
        if (hideAtEnd && !m_open) {
            hide();
            Q_EMIT hidden();
        }
    };
    // With a zero duration, hidden() is emitted before HideMaster returns.
    if (m_animation->duration() <= 0) {
        move(target);
        finish();
        return;
    }
    connect(m_animation, &QPropertyAnimation::finished, this, finish);
    m_animation->setStartValue(pos());
    m_animation->setEndValue(target);
    m_animation->start();
}

void TSlideDrawer::place()
{
    const QWidget* host = parentWidget();
    resize(DrawerWidth, host->height());
    if (m_animation->state() != QAbstractAnimation::Running)
        move(m_open ? host->width() - DrawerWidth : host->width(), 0);
    m_backdrop->setGeometry(host->rect());
}

bool TSlideDrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}
