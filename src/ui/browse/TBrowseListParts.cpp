/*
 * Builds and wires the browse list's widgets, stacking them in one column in the owning
 * TTALNListViewBrowse. TBrowseCaptionLabel reports a click as tapped. TBrowseRowsView turns Enter,
 * pinch gestures and Ctrl+wheel into signals instead of the list view's default handling.
 * TBrowseListParts creates the model and delegate as children of the rows view and keeps the
 * caption strip aligned with the rows' horizontal scroll.
 */
#include "browse/TBrowseListParts.h"

#include "browse/TBrowseListDelegate.h"
#include "browse/TBrowseListModel.h"
#include "browse/TTALNListViewBrowse.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

void TBrowseCaptionLabel::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    // A click only counts when the release lands inside the label, so a press dragged off the
    // caption is ignored.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
        Q_EMIT tapped();
}

TBrowseRowsView::TBrowseRowsView(QWidget* AParent) : QListView(AParent)
{
    // The pinch is grabbed on the viewport because the list view receives the viewport's events
    // through viewportEvent.
    viewport()->grabGesture(Qt::PinchGesture);
}

void TBrowseRowsView::wheelEvent(QWheelEvent* AEvent)
{
    if (AEvent->modifiers() & Qt::ControlModifier) {
        // One wheel notch is 120 units: 240 gives 2 steps and -120 gives -1. A smaller touchpad
        // delta rounds to 0 and emits nothing.
        const int steps = AEvent->angleDelta().y() / 120;
        if (steps != 0)
            Q_EMIT zoomStepped(steps);
        // The event is accepted even with zero steps, so Ctrl+wheel never scrolls the list.
        AEvent->accept();
        return;
    }
    QListView::wheelEvent(AEvent);
}

bool TBrowseRowsView::viewportEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(AEvent);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            Q_EMIT pinched(pinch->scaleFactor(), pinch->state() == Qt::GestureFinished);
            // Accepting the gesture and returning true keeps the list view from also acting on the
            // pinch.
            gestures->accept(pinch);
            return true;
        }
    }
    return QListView::viewportEvent(AEvent);
}

void TBrowseRowsView::keyPressEvent(QKeyEvent* AEvent)
{
    // Enter is reported only when a row is current. Otherwise the list view handles the key as
    // usual.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT enterPressed(currentIndex());
        AEvent->accept();
        return;
    }
    QListView::keyPressEvent(AEvent);
}

TBrowseListParts::TBrowseListParts(TTALNListViewBrowse& AOwner)
{
    auto* column = new QVBoxLayout(&AOwner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    NameHeader = new QLabel(&AOwner);
    NameHeader->setObjectName(u"BrowseNameHeader"_s);
    NameHeader->setFixedHeight(22);
    NameHeader->hide();
    PreselectLine = new QLabel(&AOwner);
    PreselectLine->setObjectName(u"BrowsePreselect"_s);
    PreselectLine->setFixedHeight(22);
    PreselectLine->setContentsMargins(9, 0, 9, 0);
    PreselectLine->hide();
    SearchBox = new QLineEdit(&AOwner);
    SearchBox->setObjectName(u"SearchBox"_s);
    SearchBox->setClearButtonEnabled(true);

    CaptionViewport = new QWidget(&AOwner);
    CaptionViewport->setObjectName(u"BrowseCaptions"_s);
    CaptionViewport->setFixedHeight(36);
    CaptionStrip = new QWidget(CaptionViewport);
    CaptionStrip->setObjectName(u"BrowseCaptionStrip"_s);
    TitleLine = new TBrowseCaptionLabel(CaptionStrip);
    TitleLine->setObjectName(u"BrowseTitleLine"_s);
    TitleLine->setCursor(Qt::PointingHandCursor);

    Rows = new TBrowseRowsView(&AOwner);
    Rows->setObjectName(u"BrowseRows"_s);
    // Uniform sizes let the view take one row's size for all rows, which matches the delegate's
    // fixed row height and keeps large lists cheap to lay out.
    Rows->setUniformItemSizes(true);
    Rows->setSelectionMode(QAbstractItemView::SingleSelection);
    Rows->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Rows->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Rows->setFrameShape(QFrame::NoFrame);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setAttribute(Qt::WA_AcceptTouchEvents);
    // The model and delegate are children of the rows view, so they are destroyed with it.
    Model = new TBrowseListModel(Rows);
    Delegate = new TBrowseListDelegate(Rows);
    Rows->setModel(Model);
    Rows->setItemDelegate(Delegate);

    column->addWidget(NameHeader);
    column->addWidget(PreselectLine);
    column->addWidget(SearchBox);
    column->addWidget(CaptionViewport);
    // Only the rows get the stretch, and the header, search and caption lines keep their fixed
    // heights.
    column->addWidget(Rows, 1);
    // The captions follow the rows sideways.
    QObject::connect(Rows->horizontalScrollBar(), &QScrollBar::valueChanged, CaptionStrip,
                     [strip = CaptionStrip](int value) { strip->move(-value, 0); });
}
