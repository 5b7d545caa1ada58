/*
 * Builds the bar across the top of the window: a back button, the elided profile title taking all
 * spare width, and notification and menu buttons. They sit on a fill with square upper and rounded
 * lower corners under a soft drop shadow. Clicks on the back and menu buttons are re-emitted as
 * the bar's own backClicked and menuClicked signals.
 */
#include "shell/HeaderBar.h"

#include "widgets/AppImages.h"
#include "widgets/ElidedLabel.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Square buttons as tall as the bar, drawn flat with a 28-pixel icon, with a translucent white
// rounded highlight while pressed; NoFocus keeps taps from taking keyboard focus.
QToolButton* makeBarButton(QWidget* parent, const QString& name, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(THeaderBar::BarHeight, THeaderBar::BarHeight);
    button->setIcon(icon);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(u"QToolButton { border: none; background: transparent; }"
                          u"QToolButton:pressed { background: rgba(255,255,255,60); border-radius: 24px; }"_s);
    return button;
}

} // namespace

THeaderBar::THeaderBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"HeaderBar"_s);
    setFixedHeight(BarHeight);
    // Not opaque: the corners cut off by paintEvent must show what lies underneath rather than
    // undefined pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    m_back = makeBarButton(this, u"ButtonBack"_s, AppImages::BarIcon(AppImages::BarIconKind::Back));
    m_notification =
        makeBarButton(this, u"btnNotification"_s, AppImages::BarIcon(AppImages::BarIconKind::Notification));
    m_menu = makeBarButton(this, u"ButtonMenu"_s, AppImages::BarIcon(AppImages::BarIconKind::Menu));

    m_profile = new TElidedLabel(this);
    m_profile->setObjectName(u"lblProfile"_s);
    QFont font = m_profile->font();
    font.setPointSize(14);
    m_profile->setFont(font);
    QPalette palette = m_profile->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_profile->setPalette(palette);
    m_profile->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addSpacing(4);
    // Stretch factor 1 gives the title all the width the fixed-size buttons leave, so long names
    // are elided instead of pushing the buttons aside.
    row->addWidget(m_profile, 1);
    row->addWidget(m_notification);
    row->addWidget(m_menu);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setObjectName(u"HeaderShadow"_s);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 110));
    // The effect covers the whole bar, buttons included; the shadow sits 2 pixels lower so the bar
    // appears to float above the content.
    setGraphicsEffect(shadow);

    connect(m_back, &QToolButton::clicked, this, &THeaderBar::backClicked);
    connect(m_menu, &QToolButton::clicked, this, &THeaderBar::menuClicked);
}

void THeaderBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const qreal r = CornerRadius;
    // Square upper corners, rounded lower ones.
    QPainterPath path;
    path.moveTo(area.topLeft());
    path.lineTo(area.topRight());
    // Each quadTo uses the corner itself as its control point, rounding off the last r pixels of
    // each side; with r = 8 on a 100 × 56 area, the right edge stops at y = 48 and the bottom edge
    // resumes at x = 92.
    path.lineTo(area.right(), area.bottom() - r);
    path.quadTo(area.bottomRight(), QPointF(area.right() - r, area.bottom()));
    path.lineTo(area.left() + r, area.bottom());
    path.quadTo(area.bottomLeft(), QPointF(area.left(), area.bottom() - r));
    path.closeSubpath();
    painter.fillPath(path, FillColor);
}
