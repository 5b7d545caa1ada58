/*
 * Builds the screen that shows a browse linked from an action, with a share button and the Save
 * shortcut that export its dataset. CreateListViewBrowseLinked creates the list view anew for each
 * linked browse, replacing the previous one in the central panel. A click on a row opens the
 * linked item detail screen, and leaving the screen puts the session's backed-up actions back.
 * Texts are set in the current language at construction and again whenever a list is created.
 */
#include "browse/TBrowseLinkedScreen.h"

#include "browse/BrowseExport.h"
#include "browse/BrowseHelp.h"
#include "browse/BrowseScreens.h"
#include "browse/BrowseTexts.h"
#include "browse/BrowseToolbar.h"
#include "browse/DetailImages.h"
#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBrowseLinkedScreen::TBrowseLinkedScreen(TScreenContext& AContext) : TScreen(u"TabItemBrowseLinked"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_central = new QWidget(this);
    m_central->setObjectName(u"panBrowseLinkedCentral"_s);
    auto* central = new QVBoxLayout(m_central);
    central->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_central, 1);

    auto* toolbar = new TBrowseToolbar(u"tbBrowseLinked"_s, this);
    toolbar->AddStretch();
    m_share = toolbar->AddButton(u"btnLinkedBrowseShare"_s, TBrowseToolbar::Icon::Share);
    column->addWidget(toolbar);
    connect(m_share, &QToolButton::clicked, this, &TBrowseLinkedScreen::btnLinkedBrowseShareClick);
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WindowShortcut); // only the visible page's shortcut answers
    connect(save, &QShortcut::activated, this, [this] {
        // Before the first CreateListViewBrowseLinked there is no list, and the shortcut does
        // nothing.
        if (m_list)
            BrowseExport::ShareBrowse(Context(), m_list->MemTable().SharedData(), true);
    });
    RefreshTexts();
}

void TBrowseLinkedScreen::btnLinkedBrowseShareClick()
{
    // The list shares the linked browse's dataset, whether an action answered a browse or a dataset.
    if (m_list)
        BrowseExport::ShareBrowse(Context(), m_list->MemTable().SharedData(), false);
}

TBackStep TBrowseLinkedScreen::Back(QWidget*)
{
    // The actions of the browse the running action was taken from come back with it.
    const QList<QWidget*>& stack = Context().Navigator().Stack();
    // MenuAction is restored from BackupMenuAction only when this screen is on top of the stack.
    // Otherwise it is left as it is.
    if (!stack.isEmpty() && stack.last() == this)
        Context().Session().MenuAction = Context().Session().BackupMenuAction;
    return TBackStep::Leave;
}

std::vector<THelpLayerDef> TBrowseLinkedScreen::HelpLayers() const
{
    return BrowseHelp::BrowseLinked();
}

TTALNListViewBrowse* TBrowseLinkedScreen::ListViewBrowseLinked() const
{
    return m_list;
}

TTALNListViewBrowse* TBrowseLinkedScreen::CreateListViewBrowseLinked()
{
    // The old list loses its object name and is removed from the layout, so a lookup by name finds
    // only the new list. Its deletion waits for the event loop, so it is not freed while a call
    // from it may still be running.
    if (m_list) {
        m_list->SetBrDetailSearchVisible(false);
        m_list->setObjectName(QString());
        m_list->hide();
        m_central->layout()->removeWidget(m_list);
        m_list->deleteLater();
    }
    m_list = new TTALNListViewBrowse(u"ListViewBrowseLinked"_s, m_central);
    m_list->SetImageList(DetailImages::ImageListDetail());
    m_list->SetIconPDFIndex(DetailImages::Pdf);
    // Rows of the linked list are filtered by the same function as the main browse list.
    m_list->SetOnFilter(&TBrowseScreen::ListViewBrowse1Filter);
    connect(m_list, &TTALNListViewBrowse::LVItemClick, this, &TBrowseLinkedScreen::ListViewBrowseLinked1LVItemClick);
    m_central->layout()->addWidget(m_list);
    // RefreshTexts skips the list parts while there is no list, so the new list gets its texts
    // only here.
    RefreshTexts();
    return m_list;
}

void TBrowseLinkedScreen::ListViewBrowseLinked1LVItemClick(int ARecNo)
{
    if (!m_list)
        return;
    auto* detail = Context().Navigator().Find<TLinkedItemDetailScreen>();
    TBrowseScreen::OpenDetail(Context(), m_list->MemTable(), ARecNo, detail, detail->ListBoxLinkedDetail());
}

void TBrowseLinkedScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_share->setAccessibleName(BrowseTexts::Share(language));
    m_share->setToolTip(m_share->accessibleName());
    if (!m_list)
        return;
    m_list->setAccessibleName(BrowseTexts::BrowseList(language));
    m_list->Parts().SearchBox->setAccessibleName(BrowseTexts::Search(language));
    m_list->Parts().SearchBox->setPlaceholderText(BrowseTexts::Search(language));
}
