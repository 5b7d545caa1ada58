/*
 * Builds the graph screen: the graph's name, a TGraphView for the picture, a bar with reload, zoom
 * and share buttons, and desktop shortcuts. The fit flag m_fit is the screen's only state of its
 * own. ShowPicture and Ctrl+0 set it, the zoom button and a tap toggle it, and zooming by steps
 * clears it. GraphFit turns the flag into the view's scale through TGraph::FitScale. Reloading
 * goes back to TGraph::GetGraph with the session's ids, and its answer returns through
 * ShowPicture. RefreshTexts is rerun whenever the name or the fit flag changes, because the
 * accessible names and tooltips follow both.
 */
#include "reports/TGraphScreen.h"

#include "browse/BrowseExport.h"
#include "browse/BrowseToolbar.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "reports/ReportsHelp.h"
#include "reports/ReportsTexts.h"
#include "reports/TGraph.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The zoom button's pictogram: a magnifying glass, white as the bar's other icons.
QIcon zoomIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(27, 27), 14, 14);
    p.drawLine(QPointF(37, 37), QPointF(52, 52));
    p.drawLine(QPointF(20, 27), QPointF(34, 27));
    p.drawLine(QPointF(27, 20), QPointF(27, 34));
    return QIcon(pixmap);
}

void addShortcut(QWidget* AScreen, const QKeySequence& AKeys, std::function<void()> AAction)
{
    auto* shortcut = new QShortcut(AKeys, AScreen);
    shortcut->setContext(Qt::WindowShortcut); // only the visible page's shortcut answers
    QObject::connect(shortcut, &QShortcut::activated, AScreen, std::move(AAction));
}

} // namespace

TGraphScreen::TGraphScreen(TScreenContext& AContext) : TScreen(u"TabItemGraph"_s, AContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    m_name = new QLabel(this);
    m_name->setObjectName(u"LabelGraphName"_s);
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setWordWrap(true);
    QFont font = m_name->font();
    font.setPixelSize(15);
    font.setBold(true);
    m_name->setFont(font);
    layout->addWidget(m_name);

    m_view = new TGraphView(this);
    layout->addWidget(m_view, 1);

    auto* toolbar = new TBrowseToolbar(u"tbGraph"_s, this);
    m_reload = toolbar->AddButton(u"ButtonLoadGraph"_s, TBrowseToolbar::Icon::Reload);
    toolbar->AddStretch();
    // The Reload icon given here is replaced by the drawn magnifier on the next line.
    m_zoom = toolbar->AddButton(u"btnGraphZoom"_s, TBrowseToolbar::Icon::Reload);
    m_zoom->setIcon(zoomIcon());
    toolbar->AddStretch();
    m_share = toolbar->AddButton(u"btnGraphShare"_s, TBrowseToolbar::Icon::Share);
    layout->addWidget(toolbar);

    connect(m_reload, &QToolButton::clicked, this, &TGraphScreen::ButtonLoadGraphClick);
    connect(m_zoom, &QToolButton::clicked, this, &TGraphScreen::btnGraphZoomClick);
    connect(m_share, &QToolButton::clicked, this, &TGraphScreen::btnGraphShareClick);
    // A tap on the picture does what the zoom button does: it toggles fit.
    connect(m_view, &TGraphView::Tapped, this, &TGraphScreen::btnGraphZoomClick);
    // Only a fitted picture is refitted on resize; a zoomed picture keeps its scale while the view
    // re-sizes its canvas.
    connect(m_view, &TGraphView::Resized, this, [this] {
        if (m_fit)
            GraphFit();
    });
    connect(m_view, &TGraphView::ZoomSteps, this, &TGraphScreen::ZoomBy);

    addShortcut(this, QKeySequence::ZoomIn, [this] { ZoomBy(1); });
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ZoomBy(1); });
    addShortcut(this, QKeySequence::ZoomOut, [this] { ZoomBy(-1); });
    // Ctrl+0 sets fit rather than toggling it, so pressing it twice still leaves the picture
    // fitted.
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        m_fit = true;
        GraphFit();
    });
    addShortcut(this, QKeySequence::Save, [this] { SaveGraphAs(); });
    RefreshTexts();
}

std::vector<THelpLayerDef> TGraphScreen::HelpLayers() const
{
    return ReportsHelp::Graph();
}

void TGraphScreen::SetGraphName(const QString& AName)
{
    m_name->setText(AName);
    m_name->setAccessibleName(AName);
    // The picture's accessible name includes the graph name, so the texts are rebuilt.
    RefreshTexts();
}

void TGraphScreen::ShowPicture(const QImage& APicture)
{
    m_view->SetBitmap(APicture);
    // Every new picture starts fitted, whatever zoom the previous picture had.
    m_fit = true;
    GraphFit();
}

void TGraphScreen::GraphFit()
{
    // With fit off, FitScale returns 1, so this call also restores full size. For example, a
    // 1600×1200 picture in a 400×300 viewer gets 0.25 when fitted and 1 when not. RefreshTexts
    // then renames the zoom button to match m_fit.
    m_view->SetBitmapScale(TGraph::FitScale(m_view->Bitmap().size(), m_view->ViewerSize(), m_fit));
    m_view->repaint();
    RefreshTexts();
}

void TGraphScreen::ButtonLoadGraphClick()
{
    const TSession& session = Context().Session();
    TGraph::GetGraph(Context(), session.GraphID, session.FilterID);
}

void TGraphScreen::btnGraphZoomClick()
{
    m_fit = !m_fit;
    GraphFit();
}

void TGraphScreen::ZoomBy(int ASteps)
{
    // Without a picture or a step, nothing changes, not even the fit flag.
    if (m_view->Bitmap().isNull() || ASteps == 0)
        return;
    m_fit = false;
    // Each step multiplies the scale shown, which may be the fitted one, by 1.25, and the result
    // is clamped to [0.05, 4]. For example, 0.25 with 2 steps gives 0.390625, and 3.5 with +1
    // gives 4.375, which is held at 4.0.
    const double scale = std::clamp(m_view->BitmapScale() * std::pow(1.25, ASteps), MinZoom, MaxZoom);
    m_view->SetBitmapScale(scale);
    RefreshTexts();
}

void TGraphScreen::btnGraphShareClick()
{
    if (m_view->Bitmap().isNull())
        return;
    try {
        TListViewItemTALNBrowse::ShareImage(Context(), m_view->Bitmap(), u"image/png"_s);
    } catch (const std::exception& failure) {
        Context().Requests().ShowError(QString::fromUtf8(failure.what()));
    }
}

void TGraphScreen::SaveGraphAs()
{
    if (m_view->Bitmap().isNull())
        return;
    try {
        const QString path = BrowseExport::HandOnPath(Context(), u"LensExport%1.png"_s.arg(BrowseExport::TimeStamp()));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The picture is encoded to PNG in memory and written at the hand-on path, and only then
        // is it passed to SaveFileAs so the user can choose where it goes.
        buffer.open(QIODevice::WriteOnly);
        m_view->Bitmap().save(&buffer, "PNG");
        TListViewItemTALNBrowse::WriteFile(path, bytes);
        TListViewItemTALNBrowse::SaveFileAs(Context(), path);
    } catch (const std::exception& failure) {
        Context().Requests().ShowError(QString::fromUtf8(failure.what()));
    }
}

void TGraphScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_view->setAccessibleName(ReportsTexts::GraphPicture(language, m_name->text()));
    m_reload->setAccessibleName(ReportsTexts::GraphReload(language));
    m_reload->setToolTip(m_reload->accessibleName());
    m_zoom->setAccessibleName(ReportsTexts::GraphZoom(language, m_fit));
    m_zoom->setToolTip(m_zoom->accessibleName());
    m_share->setAccessibleName(ReportsTexts::GraphShare(language));
    m_share->setToolTip(m_share->accessibleName());
}
