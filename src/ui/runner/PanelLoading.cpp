/*
 * Covers its parent with a translucent dark backdrop and a centred white card holding a spinner, a
 * caption, a detail line and a Cancel button. While shown, an application-wide event filter
 * swallows user input aimed at the parent or its descendants, except the panel and its own
 * children, and Escape emits cancelRequested whenever the button is visible. The button appears
 * only when a cancel is offered, the panel is shown and the delay timer has run out; UpdateCancel
 * re-evaluates this after each of those changes. The panel follows its parent's size through a
 * filter on the parent, and it returns the keyboard focus to the control that had it beneath once
 * it is hidden.
 */
#include "runner/PanelLoading.h"

#include "runner/AniIndicatorLoading.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The card's base size; UpdateCancel adds the button's row to this height.
constexpr int InfoWidth = 233;
constexpr int InfoHeight = 120;
constexpr qreal InfoRadius = 12.0;
const QColor Backdrop = QColor(0x10, 0x18, 0x24, 0xB3); // dark, about 70 % opaque

// The rounded white card in the middle of the panel.
class TLoadingInfoBox final : public QWidget
{
public:
    explicit TLoadingInfoBox(QWidget* AParent) : QWidget(AParent) {}

protected:
    void paintEvent(QPaintEvent* /*AEvent*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px border on pixel centres, so it stays sharp.
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(card, InfoRadius, InfoRadius);
        painter.fillPath(path, QColor(0xFF, 0xFF, 0xFF));
        painter.setPen(QPen(QColor(0x00, 0x28, 0x55, 0x30), 1.0));
        painter.drawPath(path);
    }
};

// Event types treated as user input; anything else, such as paint, resize or focus events, passes
// through.
bool IsInputEvent(QEvent::Type AType)
{
    switch (AType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

TPanelLoading::TPanelLoading(QWidget* AParent) : QWidget(AParent)
{
    // A parent is required: the panel takes its geometry and its resize events from it.
    Q_ASSERT(AParent);
    setObjectName(u"PanelLoading"_s);
    // No system background is drawn, so paintEvent's translucent fill shows the window beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_info = new TLoadingInfoBox(this);
    m_info->setObjectName(u"PanelLoadingInfo"_s);
    m_info->setFixedSize(InfoWidth, InfoHeight);

    m_indicator = new TAniIndicatorLoading(m_info);
    m_indicator->setObjectName(u"AniIndicatorLoading"_s);

    m_caption = new QLabel(u"Čekejte prosím..."_s, m_info);
    m_caption->setObjectName(u"LabelLoading"_s);
    m_caption->setWordWrap(true);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.15);
    m_caption->setFont(captionFont);
    m_caption->setStyleSheet(u"color: #002855;"_s);

    m_detail = new QLabel(m_info);
    m_detail->setObjectName(u"LabelLoadingDetail"_s);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);
    QFont detailFont = m_detail->font();
    detailFont.setPointSize(10);
    m_detail->setFont(detailFont);
    m_detail->setStyleSheet(u"color: #4A5563;"_s);

    m_cancel = new QPushButton(u"Zrušit"_s, m_info);
    m_cancel->setObjectName(u"PanelLoadingCancel"_s);
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setFocusPolicy(Qt::StrongFocus);
    // Hidden until UpdateCancel decides an offer may be shown.
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &TPanelLoading::cancelRequested);

    // Single shot: its timeout runs UpdateCancel once more, which can then show the button.
    m_cancelDelay = new QTimer(this);
    m_cancelDelay->setSingleShot(true);
    m_cancelDelay->setInterval(DefaultCancelDelay);
    connect(m_cancelDelay, &QTimer::timeout, this, &TPanelLoading::UpdateCancel);

    auto* layout = new QGridLayout(m_info);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(6);
    layout->addWidget(m_indicator, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_caption, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_detail, 1, 0, 1, 2);
    layout->addWidget(m_cancel, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(1, 1);
    // Gives any spare height of the card to the detail row.
    layout->setRowStretch(1, 1); // room for a progress text of two lines

    m_indicator->Stop();
    hide();
    setGeometry(AParent->rect());
    // The filter on the parent keeps the panel's geometry equal to the parent's rect after each
    // resize.
    AParent->installEventFilter(this);
}

TPanelLoading::~TPanelLoading()
{
    // Removes the application-wide filter if the panel is destroyed while still shown.
    SetInputGuard(false);
}

void TPanelLoading::StartLoading()
{
    if (QWidget* parent = parentWidget())
        setGeometry(parent->rect());
    // Raised above its siblings, so it covers every child of the parent.
    raise();
    // A chain of requests keeps the panel up: the delay counts from when it appeared.
    if (isHidden())
        m_cancelDelay->start();
    show();
    m_indicator->Start();
    UpdateCancel();
}

void TPanelLoading::StopLoading()
{
    m_indicator->Stop();
    m_cancelDelay->stop();
    hide();
    // Lowered below the siblings, so the hidden panel stays behind every other child of the
    // parent.
    lower();
    UpdateCancel();
}

void TPanelLoading::SetCancelText(const QString& AText)
{
    if (AText.isEmpty())
        return;
    m_cancel->setText(AText);
    m_cancel->setAccessibleName(AText);
}

void TPanelLoading::SetCancelOffered(bool AOffered)
{
    m_cancelOffered = AOffered;
    UpdateCancel();
}

void TPanelLoading::SetCancelDelay(std::chrono::milliseconds ADelay)
{
    m_cancelDelay->setInterval(ADelay);
}

void TPanelLoading::UpdateCancel()
{
    // For example, offered while the delay still runs: hidden; when the timer fires, this runs
    // again and shows the button.
    const bool show = m_cancelOffered && !isHidden() && !m_cancelDelay->isActive();
    if (show == m_cancel->isVisible())
        return;
    if (show) {
        // The card grows by the button's row and stays centred.
        const auto* layout = static_cast<QGridLayout*>(m_info->layout());
        // Card height is 120 plus the button's height plus 6 spacing, e.g. 156 for a 30 px button.
        m_info->setFixedHeight(InfoHeight + m_cancel->sizeHint().height() + layout->verticalSpacing());
        m_cancel->show();
    } else {
        const bool hadFocus = m_cancel->hasFocus();
        m_cancel->hide();
        m_info->setFixedHeight(InfoHeight);
        // The focus moves back to the panel so keys still land on it rather than on nothing.
        if (hadFocus && !isHidden())
            setFocus(Qt::OtherFocusReason);
    }
    CentreInfo();
}

bool TPanelLoading::TakeEscape(const QEvent* AEvent)
{
    // Escape counts only while the button is visible; the result tells whether cancelRequested was
    // emitted.
    if (AEvent->type() != QEvent::KeyPress || !m_cancel->isVisible())
        return false;
    if (static_cast<const QKeyEvent*>(AEvent)->key() != Qt::Key_Escape)
        return false;
    Q_EMIT cancelRequested();
    return true;
}

void TPanelLoading::SetCaption(const QString& AText)
{
    m_caption->setText(AText);
}

void TPanelLoading::SetDetail(const QString& AText)
{
    m_detail->setText(AText);
}

QString TPanelLoading::Caption() const
{
    return m_caption->text();
}

QString TPanelLoading::Detail() const
{
    return m_detail->text();
}

bool TPanelLoading::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The same filter serves the parent's resize events and, while guarding, the whole
    // application.
    if (AWatched == parentWidget() && AEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (m_guarding && IsCoveredInput(AWatched, AEvent)) {
        // Escape aimed at a control beneath still means the user wants out of the wait.
        TakeEscape(AEvent);
        AEvent->accept();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// For example, a key press aimed at a line edit inside the window is covered; one aimed at the
// Cancel button, or at a widget in another top-level window, is not.
bool TPanelLoading::IsCoveredInput(QObject* AReceiver, const QEvent* AEvent) const
{
    if (!IsInputEvent(AEvent->type()) || !AReceiver->isWidgetType())
        return false;
    const auto* receiver = static_cast<const QWidget*>(AReceiver);
    const QWidget* parent = parentWidget();
    // The panel is itself a child of the parent, so without this test the Cancel button could
    // never be clicked.
    if (!parent || receiver == this || isAncestorOf(receiver))
        return false;
    return receiver == parent || parent->isAncestorOf(receiver);
}

bool TPanelLoading::event(QEvent* AEvent)
{
    // Input that reaches the panel itself ends here instead of travelling on to the widgets it covers.
    if (IsInputEvent(AEvent->type())) {
        TakeEscape(AEvent);
        AEvent->accept();
        return true;
    }
    return QWidget::event(AEvent);
}

void TPanelLoading::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Keeps the card centred whenever the panel takes its parent's new size.
    CentreInfo();
}

void TPanelLoading::CentreInfo()
{
    m_info->move((width() - m_info->width()) / 2, (height() - m_info->height()) / 2);
}

void TPanelLoading::paintEvent(QPaintEvent* /*AEvent*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Backdrop);
}

void TPanelLoading::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    CentreInfo();
    SetInputGuard(true);
    // Keys would otherwise still reach the control that had the focus beneath the panel.
    QWidget* focused = QApplication::focusWidget();
    // Only a control beneath the panel is remembered; focus on another window, or already on the
    // panel, is left alone.
    if (focused && focused != this && !isAncestorOf(focused) && parentWidget()
        && parentWidget()->isAncestorOf(focused))
        m_focusBefore = focused;
    setFocus(Qt::OtherFocusReason);
}

void TPanelLoading::hideEvent(QHideEvent* AEvent)
{
    SetInputGuard(false);
    // Focus returns only if the panel still holds it, so focus moved elsewhere during the wait is
    // not taken back; a control that became hidden or disabled is skipped.
    if (m_focusBefore && hasFocus() && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore.clear();
    QWidget::hideEvent(AEvent);
}

void TPanelLoading::SetInputGuard(bool AOn)
{
    // Idempotent; the qApp check covers a panel destroyed after the application object is gone.
    if (AOn == m_guarding || !qApp)
        return;
    m_guarding = AOn;
    if (AOn)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}
