#include "help/TTALNHelpLayer.h"

#include "help/HelpLogging.h"
#include "help/TTALNHelp.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr int kEdge = 4;           // distance a bubble keeps from the layer's edges
constexpr int kMinBubbleWidth = 160;

// The tip of the bubble's arrow, relative to the bubble's top-left corner.
QPoint ArrowTip(TTALNHelpPosition APosition, QSize ASize)
{
    return {HelpArrowOnRight(APosition) ? ASize.width() : 0, HelpArrowOnTop(APosition) ? 0 : ASize.height()};
}

} // namespace

// The input side of a help layer: as large as the layer, masked to the advance controls of the bubbles on show. A
// tap there moves that bubble's sequence on; everywhere else it is not hit, so taps reach the screen.
class THelpTapArea final : public QWidget
{
public:
    THelpTapArea(const QString& AName, QWidget* AHost) : QWidget(AHost)
    {
        setObjectName(AName);
        setCursor(Qt::PointingHandCursor);
        hide();
    }

    // The bubbles whose advance controls take taps; their geometry is in this widget's coordinates.
    void Follow(std::vector<TTALNHelp*> ABubbles)
    {
        m_bubbles = std::move(ABubbles);
        QRegion region;
        for (const TTALNHelp* bubble : m_bubbles)
            region += bubble->AdvanceRegion().translated(bubble->pos());
        m_pressed = nullptr;
        if (region.isEmpty()) {
            hide();
            return;
        }
        setMask(region);
        show();
    }

protected:
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        m_pressed = AEvent->button() == Qt::LeftButton ? bubbleAt(AEvent->position().toPoint()) : nullptr;
        AEvent->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override { mousePressEvent(AEvent); }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        AEvent->accept();
        if (AEvent->button() != Qt::LeftButton || !m_pressed)
            return;
        TTALNHelp* const pressed = m_pressed;
        m_pressed = nullptr;
        if (bubbleAt(AEvent->position().toPoint()) == pressed)
            pressed->Advance();
    }

private:
    [[nodiscard]] TTALNHelp* bubbleAt(QPoint APoint) const
    {
        for (TTALNHelp* bubble : m_bubbles) {
            if (!bubble->isHidden() && bubble->AdvanceRegion().translated(bubble->pos()).contains(APoint))
                return bubble;
        }
        return nullptr;
    }

    std::vector<TTALNHelp*> m_bubbles;
    QPointer<TTALNHelp> m_pressed;
};

TTALNHelpLayer::TTALNHelpLayer(THelpLayerDef ADefinition, QWidget& APage)
    : QWidget(&APage)
    , m_definition(std::move(ADefinition))
    , m_page(&APage)
{
    setObjectName(m_definition.Name.toString());
    // The bubbles are only pictures to the mouse; the tap area takes what must reach them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_taps = new THelpTapArea(objectName() + u"Taps", &APage);
    for (const THelpBubbleDef& definition : m_definition.Bubbles) {
        auto* bubble = new TTALNHelp(this);
        bubble->setObjectName(HelpBubbleName(m_definition.Name, definition.Order));
        bubble->SetTabOrder(definition.Order);
        bubble->SetArrowPosition(definition.Arrow);
        bubble->SetLast(definition.Last);
        bubble->SetColorTarvik(TColorTarvik::ctRed);
        bubble->hide();
        bubble->installEventFilter(this);
        m_bubbles.push_back(bubble);
    }

    QWidget* host = &APage;
    if (!m_definition.SubPage.isEmpty()) {
        if (auto* subPage = APage.findChild<QWidget*>(m_definition.SubPage.toString()))
            host = subPage;
    }
    AttachTo(*host);
    ApplyTexts(THelpLanguage::hlCzech);
}

void TTALNHelpLayer::ApplyTexts(THelpLanguage ALanguage)
{
    const auto column = static_cast<std::size_t>(ALanguage);
    static constexpr THelpWords TapName = {u"Pokračovat v nápovědě", u"Pokračovať v nápovede", u"Continue the help"};
    m_taps->setAccessibleName(TapName[column].toString());
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        const THelpBubbleDef& definition = m_definition.Bubbles[i];
        m_bubbles[i]->SetTitle(definition.Title[column].toString());
        m_bubbles[i]->SetDescription(definition.Description[column].toString());
    }
    Place();
}

void TTALNHelpLayer::AttachTo(QWidget& AHost)
{
    if (m_host)
        m_host->removeEventFilter(this);
    if (parentWidget() != &AHost)
        setParent(&AHost);
    if (m_taps && m_taps->parentWidget() != &AHost)
        m_taps->setParent(&AHost);
    m_host = &AHost;
    AHost.installEventFilter(this);
    setGeometry(AHost.rect());
    RaiseOverScreen();
    show();
    UpdateMask();
}

void TTALNHelpLayer::RaiseOverScreen()
{
    raise();
    if (m_taps)
        m_taps->raise();
}

void TTALNHelpLayer::Place()
{
    if (m_placing)
        return;
    const QScopedValueRollback guard(m_placing, true);

    if (!m_definition.SubPage.isEmpty() && m_page && m_host == m_page) {
        if (auto* subPage = m_page->findChild<QWidget*>(m_definition.SubPage.toString())) {
            qCDebug(lcHelp) << objectName() << "moves onto" << subPage->objectName();
            AttachTo(*subPage);
        }
    }
    if (m_host) {
        setGeometry(m_host->rect());
        if (m_taps)
            m_taps->setGeometry(m_host->rect());
    }
    for (std::size_t i = 0; i < m_bubbles.size(); ++i)
        PlaceBubble(*m_bubbles[i], static_cast<int>(i));
    UpdateMask();
}

void TTALNHelpLayer::PlaceBubble(TTALNHelp& ABubble, int AIndex)
{
    const THelpBubbleDef& definition = m_definition.Bubbles[static_cast<std::size_t>(AIndex)];
    const QSize area = size();

    const int width = std::min(TTALNHelp::kDefaultWidth, std::max(kMinBubbleWidth, area.width() - 2 * kEdge));
    ABubble.resize(width, ABubble.height()); // the height follows from the description

    QPointF target(definition.FallbackPoint.x() * area.width(), definition.FallbackPoint.y() * area.height());
    QWidget* anchor = nullptr;
    if (!definition.Anchor.isEmpty() && m_page) {
        const QString name = definition.Anchor.toString();
        anchor = m_page->findChild<QWidget*>(name);
        if (!anchor)
            anchor = window()->findChild<QWidget*>(name);
    }
    if (anchor && anchor->window() == window() && !anchor->size().isEmpty()) {
        QWidget* const root = m_page->isAncestorOf(anchor) ? m_page.data() : anchor->window();
        if (anchor->isVisibleTo(root)) {
            const QPoint topLeft = mapFrom(window(), anchor->mapTo(window(), QPoint(0, 0)));
            target = QPointF(topLeft) + QPointF(definition.AnchorPoint.x() * anchor->width(),
                                                definition.AnchorPoint.y() * anchor->height());
        }
    }

    const QSize bubble = ABubble.size();
    QPoint position = target.toPoint() - ArrowTip(ABubble.ArrowPosition(), bubble);
    position.setX(std::max(kEdge, std::min(position.x(), area.width() - bubble.width() - kEdge)));
    position.setY(std::max(kEdge, std::min(position.y(), area.height() - bubble.height() - kEdge)));
    ABubble.move(position);
}

void TTALNHelpLayer::UpdateMask()
{
    // The layer lies over the whole screen but must not swallow taps meant for the screen: only the advance controls
    // of the bubbles on show take taps, through the tap area.
    if (!m_taps)
        return;
    std::vector<TTALNHelp*> shown;
    for (TTALNHelp* bubble : m_bubbles) {
        if (!bubble->isHidden())
            shown.push_back(bubble);
    }
    m_taps->setGeometry(geometry());
    m_taps->Follow(std::move(shown));
    RaiseOverScreen();
}

void TTALNHelpLayer::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // Bubbles shown or hidden while the screen was away sent no events of their own.
    UpdateMask();
}

bool TTALNHelpLayer::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == m_host) {
        switch (AEvent->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            Place();
            break;
        case QEvent::ChildAdded:
            // Content added to the screen later must not cover the bubbles.
            if (static_cast<QChildEvent*>(AEvent)->child()->isWidgetType())
                QMetaObject::invokeMethod(this, [this] { RaiseOverScreen(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    } else {
        switch (AEvent->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            UpdateMask();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
