#include "tiles/TTileInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

TTileInput::TTileInput(QAbstractItemView* AView)
    : QObject(AView), m_view(AView), m_viewport(AView->viewport())
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_longPress, &QTimer::timeout, this, &TTileInput::longPressed);
    m_viewport->installEventFilter(this);
    AView->installEventFilter(this);
}

int TTileInput::rowAt(const QPoint& APos) const
{
    const QModelIndex index = m_view->indexAt(APos);
    return index.isValid() ? index.row() : -1;
}

void TTileInput::reset()
{
    m_longPress.stop();
    m_pressedRow = -1;
    m_pressConsumed = false;
}

void TTileInput::longPressed()
{
    if (m_pressedRow < 0 || m_pressConsumed)
        return;
    m_pressConsumed = true;
    Q_EMIT editModeRequest(m_pressedRow);
}

void TTileInput::viewportMouse(QEvent* AEvent)
{
    auto* mouse = static_cast<QMouseEvent*>(AEvent);
    const QPoint pos = mouse->position().toPoint();
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            reset();
            m_pressedRow = rowAt(pos);
            m_pressPos = pos;
            if (m_pressedRow >= 0)
                m_longPress.start();
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double tap: the first one already counted as a tap.
        if (mouse->button() == Qt::LeftButton) {
            reset();
            if (const int row = rowAt(pos); row >= 0) {
                m_pressConsumed = true;
                Q_EMIT editModeRequest(row);
            }
        }
        break;
    case QEvent::MouseMove:
        if (m_pressedRow >= 0 && !m_pressConsumed
            && (pos - m_pressPos).manhattanLength() > QApplication::startDragDistance()) {
            m_longPress.stop();
            m_pressConsumed = true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            const int row = m_pressedRow;
            const bool tap = row >= 0 && !m_pressConsumed && rowAt(pos) == row;
            reset();
            if (tap)
                Q_EMIT itemClick(row);
        } else if (mouse->button() == Qt::RightButton) {
            if (const int row = rowAt(pos); row >= 0)
                Q_EMIT editModeRequest(row);
        }
        break;
    default:
        break;
    }
}

bool TTileInput::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The view is asked nothing until the event is known to be input: the viewport and the view still receive
    // events (leave, focus out, child removed, destroy) while the view is being destroyed, when only its
    // QWidget part is left and a call into the item view would reach an object that no longer exists.
    if (AWatched == m_viewport) {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            viewportMouse(AEvent);
            break;
        case QEvent::ContextMenu:
            // The right button already asked for edit mode on release; no menu opens on a tile.
            return m_view->indexAt(static_cast<QContextMenuEvent*>(AEvent)->pos()).isValid();
        default:
            break;
        }
        return false;
    }
    if (AWatched == m_view && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid() || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Q_EMIT itemClick(current.row());
            return true;
        }
        if (key->key() == Qt::Key_Menu) {
            Q_EMIT editModeRequest(current.row());
            return true;
        }
    }
    return false;
}
