/*
 * Builds a screen whose slide drawer holds a menu list of actions, and makes that list usable from
 * the keyboard. Each time the drawer starts to show, the list is rebuilt from the session's
 * MenuAction, its first command row is made current and it takes the focus. The screen filters the
 * list's key presses: Esc hides the drawer, and Enter or Return runs the current command through
 * the list's OnActionClick handler.
 */
#include "browse/TActionDrawerScreen.h"

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QKeyEvent>

TActionDrawerScreen::TActionDrawerScreen(const QString& APageName, const QString& ADrawerName,
                                         const QString& AListName, TScreenContext& AContext)
    : TScreen(APageName, AContext)
{
    m_drawer = new TSlideDrawer(ADrawerName, this);
    auto* host = new QWidget;
    m_drawer->setContent(host);
    // The callback holds a reference to AContext, so the context must outlive the list for text
    // lookups to stay valid.
    m_list =
        new TListBoxTALNMenu(AListName, host, [&AContext](const QString& key) { return AContext.Text(key); });
    // From the keyboard: the open drawer takes the focus, the arrows pick an action, Enter runs it, Esc
    // closes.
    m_list->setFocusPolicy(Qt::StrongFocus);
    // The list's key presses reach eventFilter below before the list handles them itself.
    m_list->installEventFilter(this);
    connect(m_drawer, &TSlideDrawer::startShowing, this, [this] {
        m_list->setMenuItems({});
        m_list->BuildMenu(Context().Session().MenuAction.get());
        // Rows of other kinds are skipped, so the first Command row becomes current and Enter runs
        // a command right after opening. With no command row, no row is chosen here.
        for (int row = 0; row < m_list->count(); ++row) {
            if (m_list->item(row)->data(TListBoxTALNMenu::KindRole).toInt() ==
                int(TListBoxTALNMenu::EntryKind::Command)) {
                m_list->setCurrentRow(row);
                break;
            }
        }
        m_list->setFocus(Qt::PopupFocusReason);
    });
}

void TActionDrawerScreen::AddMenuItems(TTALNMenuItemSet&) const {}

bool TActionDrawerScreen::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == m_list && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Escape) {
            m_drawer->HideMaster();
            return true;
        }
        // Enter is consumed even when nothing runs (no current row, a row that is not a command,
        // or no handler), so it never reaches the list's own handling.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QListWidgetItem* entry = m_list->currentItem();
            if (entry &&
                entry->data(TListBoxTALNMenu::KindRole).toInt() ==
                    int(TListBoxTALNMenu::EntryKind::Command) &&
                m_list->handlers().OnActionClick)
                m_list->handlers().OnActionClick(entry);
            return true;
        }
    }
    // Other keys, and events of other watched objects, go on to the base filter.
    return TScreen::eventFilter(AWatched, AEvent);
}
