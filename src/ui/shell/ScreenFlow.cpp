#include "shell/TFormMain.h"

#include "shell/AppSettingsScreen.h"
#include "shell/ElidedLabel.h"
#include "shell/HeaderBar.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

void TFormMain::TabControlChange()
{
    QWidget* const page = ActivePage();
    const TFormPages& p = m_pages;
    m_header->ButtonBack()->setVisible(page != p.TabItemProfiles);
    RefreshHeader();
    // The interface language can only change before a database is opened. On the settings screen itself both
    // keep what the screen it was opened from left.
    if (page != p.TabItemAppSettings) {
        const bool beforeDatabase =
            page == p.TabItemProfile || page == p.TabItemProfiles || page == p.TabItemDatabases;
        m_appSettings->cmbDefaultLanguage()->setVisible(beforeDatabase);
        m_appSettings->lbiAppSettings3()->setVisible(beforeDatabase);
    }
    Stack.push_back(page);
    UpdateAllLogos();
    Q_EMIT activePageChanged(page);
}

void TFormMain::ButtonBackClick()
{
    Backtrack();
}

void TFormMain::Backtrack()
{
    const TFormPages& p = m_pages;
    if (!Stack.isEmpty()) {
        QWidget* const previous = Stack.size() > 1 ? Stack[Stack.size() - 2] : nullptr;
        QWidget* const page = ActivePage();
        if (page == p.TabItemTransportBrowse) {
            // The server waits for a pick from this list; leaving it would leave the request hanging.
            ShowMessage(Text(u"xLensUkoncitEditor"_s), u"MessageTransportBrowse"_s);
        } else if (page == p.TabItemEditor) {
            MenuAction = BackupMenuAction;
            m_handOvers.EditorCancel();
        } else if (page == p.TabItemProfile) {
            RestorePosition();
            m_handOvers.ShowProfiles();
        } else if (page == p.TabItemDatascope && m_handOvers.DatascopeLevelUp()) {
            // one level up in the open datascope tree
        } else if (previous == p.TabItemProfiles && (page == p.TabItemAgendas || page == p.TabItemDatabases)) {
            m_handOvers.Logout();
        } else if (page == p.TabItemBrowse && m_handOvers.LeaveMultiSelect()) {
            // multi-select mode left; the browse stays
        } else {
            if (page == p.TabItemItemDetail)
                m_handOvers.ClearDetailSelection();
            if (!Stack.isEmpty() && Stack.last() == page) {
                if (page == p.TabItemBrowseLinked)
                    MenuAction = BackupMenuAction;
                Stack.removeLast();
            }
            if (!Stack.isEmpty()) {
                QWidget* const target = Stack.takeLast();
                if (target == ActivePage())
                    Stack.push_back(target); // nothing changes, so no activation pushes it back
                else
                    SetActivePage(target);
            }
        }
    }

    QWidget* const now = ActivePage();
    if (now == p.TabItemProfiles) {
        LoginProfile.clear();
        LoginAgenda.clear();
        LoginDatascope.clear();
        LoginBrowse.clear();
    } else if (now == p.TabItemDatabases || now == p.TabItemAgendas) {
        LoginAgenda.clear();
        LoginDatascope.clear();
        LoginBrowse.clear();
    } else if (now == p.TabItemDatascope) {
        LoginDatascope.clear();
        LoginBrowse.clear();
    }
    RefreshHeader();
}

void TFormMain::RefreshHeader()
{
    if (ActivePage() == m_pages.TabItemProfiles) {
        m_header->lblProfile()->clear();
        return;
    }
    // Names from the innermost outwards, joined by bullets; an empty name leaves no dangling bullet.
    const auto prepend = [](const QString& name, const QString& text) {
        return text.isEmpty() ? name : u"%1 %2 %3"_s.arg(name, QChar(0x2022), text);
    };
    QString text = LoginProfile;
    if (!LoginDatascope.isEmpty())
        text = prepend(LoginDatascope, text);
    if (!LoginBrowse.isEmpty())
        text = prepend(LoginBrowse, text);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    m_header->lblProfile()->setText(text);
}

void TFormMain::RestorePosition()
{
    QWidget* scrolled = nullptr;
    if (ActivePage() == m_pages.TabItemProfile) {
        // Only the first sub-page ("Profil") of the profile editor goes back to the top.
        if (auto* tabs = m_pages.TabItemProfile->findChild<QTabWidget*>(u"TabControlProfile"_s)) {
            if (tabs->currentWidget() && tabs->currentWidget()->objectName() == u"TabItemProfileProfile"_s)
                scrolled = tabs->currentWidget();
        } else if (auto* stack = m_pages.TabItemProfile->findChild<QStackedWidget*>(u"TabControlProfile"_s)) {
            if (stack->currentWidget() && stack->currentWidget()->objectName() == u"TabItemProfileProfile"_s)
                scrolled = stack->currentWidget();
        }
    } else if (ActivePage() == m_pages.TabItemEditor) {
        scrolled = m_pages.TabItemEditor;
    }
    if (!scrolled)
        return;
    for (QScrollArea* box : scrolled->findChildren<QScrollArea*>())
        box->verticalScrollBar()->setValue(0);
}
