/*
 * Runs the window's page flow. AddScreen registers each screen once as a page. SetActivePage
 * switches pages, and every real switch runs TabControlChange, which sets the Back button,
 * refreshes the header and appends the page to the history in m_stack. Backtrack walks that
 * history backwards, but first lets the active screen handle Back itself. RefreshHeader builds the
 * single header line from the session's login names.
 */
#include "shell/TFormMain.h"

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/HeaderBar.h"
#include "widgets/ElidedLabel.h"

#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

void TFormMain::AddScreen(TScreen* AScreen)
{
    // A null screen or one already registered is ignored, so each screen is held once in both
    // m_screens and the page control.
    if (!AScreen || m_screens.contains(AScreen))
        return;
    m_screens.push_back(AScreen);
    m_tabControl->addWidget(AScreen);
}

QWidget* TFormMain::Page(QStringView AName) const
{
    for (TScreen* screen : m_screens) {
        if (screen->objectName() == AName)
            return screen;
    }
    return nullptr;
}

QWidget* TFormMain::ActivePage() const
{
    return m_tabControl->currentWidget();
}

TScreen* TFormMain::ActiveScreen() const
{
    return qobject_cast<TScreen*>(m_tabControl->currentWidget());
}

void TFormMain::SetActivePage(QWidget* APage)
{
    // A null page or the page already shown is ignored, so only a real switch reaches
    // currentChanged and with it the history.
    if (!APage || APage == ActivePage())
        return;
    m_tabControl->setCurrentWidget(APage);
}

// After every change of the active page: Back button, header, history; then whoever follows the screens.
void TFormMain::TabControlChange()
{
    TScreen* const screen = ActiveScreen();
    m_header->ButtonBack()->setVisible(!screen || !screen->IsStartScreen());
    RefreshHeader();
    // Every activation appends here, so the last history entry is normally the active page;
    // Backtrack and ShowTopOfHistory rely on that.
    m_stack.push_back(ActivePage());
    m_context->AnnounceActiveScreen(screen);
    Q_EMIT activePageChanged(ActivePage());
}

void TFormMain::Backtrack()
{
    if (!m_stack.isEmpty()) {
        // The entry below the active one, or null when the history holds a single page; the screen
        // gets it to decide its Back step.
        QWidget* const previous = m_stack.size() > 1 ? m_stack[m_stack.size() - 2] : nullptr;
        TScreen* const screen = ActiveScreen();
        // A screen that answers anything but Leave has handled Back itself, so page and history
        // stay as they are.
        if (!screen || screen->Back(previous) == TBackStep::Leave) {
            QWidget* const page = ActivePage();
            if (!m_stack.isEmpty() && m_stack.last() == page)
                m_stack.removeLast();
            if (!m_stack.isEmpty()) {
                // The target is taken off because activating it pushes it back. Example: history
                // [A, B, C] with C active gives [A, B], then B is taken, and SetActivePage(B)
                // pushes it again, leaving [A, B].
                QWidget* const target = m_stack.takeLast();
                if (target == ActivePage())
                    m_stack.push_back(target); // nothing changes, so no activation pushes it back
                else
                    SetActivePage(target);
            }
        }
    }
    // This runs whether or not the page changed, so the screen now shown always drops its header
    // names and the header is rebuilt.
    if (TScreen* const now = ActiveScreen())
        now->ForgetHeaderNames(*m_session);
    RefreshHeader();
}

void TFormMain::RefreshHeader()
{
    if (const TScreen* screen = ActiveScreen(); screen && screen->IsStartScreen()) {
        m_header->lblProfile()->clear();
        return;
    }
    // Names from the innermost outwards, joined by bullets; an empty name leaves no dangling bullet.
    const auto prepend = [](const QString& name, const QString& text) {
        // Example: name "X" with empty text gives "X"; name "X" with text "P" gives "X", a bullet
        // and "P", separated by spaces.
        return text.isEmpty() ? name : u"%1 %2 %3"_s.arg(name, QChar(0x2022), text);
    };
    const TSession& s = *m_session;
    QString text = s.LoginProfile;
    if (!s.LoginDatascope.isEmpty())
        text = prepend(s.LoginDatascope, text);
    if (!s.LoginBrowse.isEmpty())
        text = prepend(s.LoginBrowse, text);
    // Line breaks inside the names become spaces, so the header stays a single line.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    m_header->lblProfile()->setText(text);
}

void TFormMain::RestorePosition()
{
    if (TScreen* const screen = ActiveScreen())
        screen->RestorePosition();
}
