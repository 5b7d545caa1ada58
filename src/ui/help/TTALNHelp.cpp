/*
 * Builds and drives one help bubble. The constructor lays out a title row (the title plus play and
 * stop icons) above a word-wrapped description, inside margins that depend on which side the arrow
 * is on. Every setter stores its value and then runs ApplyLook, which recomputes the height,
 * margins, texts and visible icon. paintEvent fills the outline from HelpBubblePath in the
 * bubble's colour, and resize and font changes run ApplyLook again behind the m_applying guard. A
 * left click pressed and released on the description or an icon goes through the event filter to
 * Advance, which emits OnHelpClick.
 */
#include "help/TTALNHelp.h"

#include "help/HelpIcons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMarginLeft = 30;
constexpr int kMarginRight = 15;
constexpr int kArrowMargin = 30; // the margin on the arrow's side, which the arrow tip occupies
constexpr int kPlainMargin = 10;
constexpr int kTitleRowHeight = 45;
constexpr int kIconSize = 35;
constexpr int kDescriptionGap = 3;

// Builds a fixed 35 by 35 label with a pointing-hand cursor; the caller installs the event filter
// that turns its clicks into Advance.
QLabel* MakeIcon(QWidget* AParent, const QString& AName, const QPixmap& APixmap)
{
    auto* icon = new QLabel(AParent);
    icon->setObjectName(AName);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setPixmap(APixmap);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

} // namespace

TTALNHelp::TTALNHelp(QWidget* AOwner)
    : QWidget(AOwner)
    , m_title(u"Titulek"_s)
    , m_desc(u"Popis"_s)
{
    // Starts at the default width and minimum height; the ApplyLook at the end of the constructor
    // then sets the height from the placeholder description.
    resize(kDefaultWidth, kMinHeight);

    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setObjectName(u"Shadow"_s);
    m_shadow->setBlurRadius(12);
    m_shadow->setOffset(0, 3);
    m_shadow->setColor(QColor(0, 0, 0, 110));
    m_shadow->setEnabled(true);
    setGraphicsEffect(m_shadow);

    // A style sheet rather than a palette: a window with a style sheet of its own overrides palettes below it.
    setStyleSheet(u"QLabel { color: white; background: transparent; }"_s);

    m_margins = new QVBoxLayout(this);
    m_margins->setObjectName(u"Margins"_s);
    // The bubble's size comes from the height rule, never from its children's size hints.
    m_margins->setSizeConstraint(QLayout::SetNoConstraint);
    m_margins->setSpacing(0);

    auto* titleRow = new QWidget(this);
    titleRow->setFixedHeight(kTitleRowHeight);
    // An ignored horizontal policy keeps a long title from widening the row; the row's height is
    // fixed at kTitleRowHeight.
    titleRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    titleRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rowLayout = new QHBoxLayout(titleRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(4);

    m_titleLabel = new QLabel(titleRow);
    m_titleLabel->setObjectName(u"Title"_s);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setWordWrap(true); // a long title takes a second line rather than pushing the icon out
    // With ignored size policies the labels take whatever the layout hands them, so their text
    // never drives the bubble's size; HeightFor does.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    rowLayout->addWidget(m_titleLabel, 1);

    // Both icons always exist; UpdateIcons shows exactly one of them, the stop icon only on the
    // last bubble of a sequence.
    m_imgPlay = MakeIcon(titleRow, u"ImgPlay"_s, HelpPlayIcon(kIconSize, 2.0));
    m_imgStop = MakeIcon(titleRow, u"ImgStop"_s, HelpStopIcon(kIconSize, 2.0));
    m_imgPlay->installEventFilter(this);
    m_imgStop->installEventFilter(this);
    rowLayout->addWidget(m_imgPlay, 0, Qt::AlignVCenter);
    rowLayout->addWidget(m_imgStop, 0, Qt::AlignVCenter);
    m_margins->addWidget(titleRow);
    m_margins->addSpacing(kDescriptionGap);

    m_descLabel = new QLabel(this);
    m_descLabel->setObjectName(u"Description"_s);
    QFont descFont = m_descLabel->font();
    descFont.setPixelSize(14);
    m_descLabel->setFont(descFont);
    m_descLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descLabel->setWordWrap(true);
    m_descLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_descLabel->setCursor(Qt::PointingHandCursor);
    m_descLabel->installEventFilter(this);
    m_margins->addWidget(m_descLabel, 1);

    ApplyLook();
}

void TTALNHelp::SetArrowPosition(TTALNHelpPosition APosition)
{
    // Skips the re-layout when the arrow side is unchanged.
    if (APosition == m_talnHelpPosition)
        return;
    m_talnHelpPosition = APosition;
    ApplyLook();
}

void TTALNHelp::SetTitle(const QString& ATitle)
{
    m_title = ATitle;
    ApplyLook();
}

void TTALNHelp::SetDescription(const QString& ADescription)
{
    m_desc = ADescription;
    ApplyLook();
}

void TTALNHelp::SetColor(QRgb AColor)
{
    m_color = AColor;
    // The colour and the palette entry are kept in step both ways; in SetColorTarvik an entry with
    // no value leaves the colour as it was.
    m_colorTarvik = ColorTarvikOf(AColor);
    ApplyLook();
}

void TTALNHelp::SetColorTarvik(TColorTarvik AEntry)
{
    m_colorTarvik = AEntry;
    if (const auto value = ColorTarvikValue(AEntry))
        m_color = *value;
    ApplyLook();
}

void TTALNHelp::SetLast(bool ALast)
{
    m_last = ALast;
    ApplyLook();
}

QPainterPath TTALNHelp::BackgroundPath() const
{
    return HelpBubblePath(size(), m_talnHelpPosition);
}

// For example, at width 240 the text wraps at 195 px, and a description measuring 60 px tall gives
// 60 + 105 = 165. The measurement and the sum are both capped at 400, so a very long text clips.
// An empty description gives kMinHeight, and qMax(1, …) keeps the wrap width positive on very
// narrow bubbles.
int TTALNHelp::HeightFor(int AWidth, const QString& ADescription) const
{
    if (ADescription.isEmpty())
        return kMinHeight;
    const int textWidth = qMax(1, AWidth - kMarginLeft - kMarginRight);
    const QFontMetrics metrics(m_descLabel->font());
    const QRect box = metrics.boundingRect(QRect(0, 0, textWidth, kMaxHeight),
                                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, ADescription);
    const int measured = qMin(box.height(), kMaxHeight);
    return qMin(measured + kMinHeight, kMaxHeight);
}

// For example, with the arrow on top and a 240 by 105 bubble, the icon square is at (190, 35),
// size 35 by 35. The description starts at y 78 and is 195 wide and 105 − 10 − 78 = 17 tall. On a
// shorter bubble that rectangle is invalid, and only the icon counts.
QRegion TTALNHelp::AdvanceRegion() const
{
    // Worked out from the look rather than read from the parts, whose geometry the layout may not have caught up
    // with yet: the icon at the right end of the title row, the description filling the rest below that row.
    const bool onTop = HelpArrowOnTop(m_talnHelpPosition);
    const int top = onTop ? kArrowMargin : kPlainMargin;
    const int bottom = onTop ? kPlainMargin : kArrowMargin;
    const int right = width() - kMarginRight;
    QRegion region(QRect(right - kIconSize, top + (kTitleRowHeight - kIconSize) / 2, kIconSize, kIconSize));
    const int descriptionTop = top + kTitleRowHeight + kDescriptionGap;
    const QRect description(kMarginLeft, descriptionTop, right - kMarginLeft, height() - bottom - descriptionTop);
    if (description.isValid())
        region += description;
    return region;
}

void TTALNHelp::Advance()
{
    emit OnHelpClick(this);
}

void TTALNHelp::ApplyLook()
{
    // setGeometry below triggers resizeEvent, which calls ApplyLook again; the guard stops that
    // recursion, and the rollback clears the flag on every return.
    if (m_applying)
        return;
    const QScopedValueRollback guard(m_applying, true);

    m_descLabel->setText(m_desc);

    const int oldHeight = height();
    const int newHeight = HeightFor(width(), m_desc);
    // For example, when a bubble with its arrow at the bottom grows from 105 to 165, its top moves
    // up by 60 so that the arrow tip keeps pointing at the same spot.
    if (newHeight != oldHeight) {
        QPoint topLeft = pos();
        // A bubble whose arrow points down hangs above its control: it grows upwards, its bottom edge stays.
        if (!HelpArrowOnTop(m_talnHelpPosition))
            topLeft.ry() += oldHeight - newHeight;
        setGeometry(QRect(topLeft, QSize(width(), newHeight)));
    }

    const bool onTop = HelpArrowOnTop(m_talnHelpPosition);
    // The arrow's side gets the wide 30 px margin, where the arrow tip is drawn; the other side
    // gets 10.
    m_margins->setContentsMargins(kMarginLeft, onTop ? kArrowMargin : kPlainMargin, kMarginRight,
                                  onTop ? kPlainMargin : kArrowMargin);
    m_titleLabel->setText(m_title);
    setAccessibleName(m_title);
    setAccessibleDescription(m_desc);
    UpdateIcons();
    // Repaints the background, whose shape and colour may have changed along with the texts.
    update();
}

void TTALNHelp::UpdateIcons()
{
    m_imgPlay->setVisible(!m_last);
    m_imgStop->setVisible(m_last);
}

void TTALNHelp::paintEvent(QPaintEvent* AEvent)
{
    Q_UNUSED(AEvent)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the outline is painted; the labels draw the text. The path follows size(), so a resize
    // changes the shape.
    painter.fillPath(BackgroundPath(), QColor::fromRgba(m_color));
}

void TTALNHelp::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // A new width changes how the description wraps, and so the height; the m_applying guard keeps
    // the resulting setGeometry from looping.
    ApplyLook();
}

void TTALNHelp::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // A font change alters the text metrics that HeightFor measures with.
    if (AEvent->type() == QEvent::FontChange)
        ApplyLook();
}

bool TTALNHelp::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Events of any other watched object go to the base class unchanged.
    if (AWatched != m_descLabel && AWatched != m_imgPlay && AWatched != m_imgStop)
        return QWidget::eventFilter(AWatched, AEvent);
    auto* const part = static_cast<QWidget*>(AWatched);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Take the press so that the matching release comes back here.
        return static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A release outside the pressed part, after dragging off it, is still swallowed but does
        // not advance.
        if (part->rect().contains(mouse->position().toPoint()))
            Advance();
        return true;
    }
    default:
        return QWidget::eventFilter(AWatched, AEvent);
    }
}
