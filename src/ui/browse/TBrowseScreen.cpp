/*
 * Hosts the main browse list in the zoom-control area above a toolbar with reload, sort,
 * multi-select, share and actions buttons. CreateListViewBrowse replaces the list view with a new
 * one for each browse shown and connects its change, edit-mode and item-click signals back here.
 * In multi-select mode the actions button turns into a count of ticked records, and row taps no
 * longer open the detail screen. OpenDetail fills the detail list for a record and shows that
 * page, reporting any failure after the page is shown. RefreshTexts relabels the buttons and the
 * current list for the session language.
 */
#include "browse/TBrowseScreen.h"

#include "browse/BrowseExport.h"
#include "browse/BrowseHelp.h"
#include "browse/BrowseScreens.h"
#include "browse/TSortScreen.h"
#include "protocol/ResultTypes.h"
#include "browse/BrowseTexts.h"
#include "browse/BrowseToolbar.h"
#include "browse/DetailImages.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListBoxTALNDetail.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"

#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBrowseScreen::TBrowseScreen(TScreenContext& AContext)
    : TActionDrawerScreen(u"TabItemBrowse"_s, u"BrowseMenu"_s, u"lbBrowseMenu"_s, AContext)
{
    // The zoom control takes all spare height, and the toolbar stays below it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_zoomControl = new QWidget(this);
    m_zoomControl->setObjectName(u"layBrowseZoomControl"_s);
    auto* zoomLayout = new QVBoxLayout(m_zoomControl);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    m_zoomControl->setEnabled(false); // no input before the first browse is shown
    column->addWidget(m_zoomControl, 1);

    m_toolbar = new TBrowseToolbar(u"tbBrowse"_s, this);
    m_reload = m_toolbar->AddButton(u"btnBrowseReload"_s, TBrowseToolbar::Icon::Reload);
    m_sort = m_toolbar->AddButton(u"btnBrowseSort"_s, TBrowseToolbar::Icon::Sort);
    m_edit = m_toolbar->AddButton(u"btnBrowseEdit"_s, TBrowseToolbar::Icon::Edit);
    m_edit->setCheckable(true);
    m_toolbar->AddStretch();
    m_share = m_toolbar->AddButton(u"btnBrowseShare"_s, TBrowseToolbar::Icon::Share);
    m_menu = m_toolbar->AddButton(u"btnBrowseMenu"_s, TBrowseToolbar::Icon::Actions);
    column->addWidget(m_toolbar);

    // Reload is handled by TBrowse with the screen's context, and the other buttons call this
    // screen's handlers.
    connect(m_reload, &QToolButton::clicked, this, [this] { TBrowse::btnBrowseReloadClick(Context()); });
    connect(m_sort, &QToolButton::clicked, this, [this] { btnBrowseSortClick(); });
    connect(m_share, &QToolButton::clicked, this, [this] { btnBrowseShareClick(); });
    connect(m_edit, &QToolButton::clicked, this, [this] { btnBrowseEditClick(); });
    connect(m_menu, &QToolButton::clicked, this, [this] { ActionDrawer()->ShowMaster(); });

    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut); // only the visible page's shortcut answers
    connect(find, &QShortcut::activated, this, &TBrowseScreen::FocusSearch);
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this,
            [this] { BrowseExport::ShareBrowse(Context(), BrowseExport::MainBrowseData(Context()), true); });

    // Puts the actions button in its icon state before any list exists.
    ListViewBrowse1EditModeChange(false);
    // Multi-select serves only to pick records for actions: both wait for a browse that has actions.
    m_edit->setEnabled(false);
    m_menu->setEnabled(false);
    RefreshTexts();
}

std::vector<THelpLayerDef> TBrowseScreen::HelpLayers() const
{
    return BrowseHelp::Browse();
}

TBackStep TBrowseScreen::Back(QWidget*)
{
    // Back first leaves multi-select mode and keeps the screen; only a second Back leaves it.
    if (m_list && m_list->EditMode()) {
        btnBrowseEditClick();
        return TBackStep::Stay;
    }
    return TBackStep::Leave;
}

TTALNListViewBrowse* TBrowseScreen::ListViewBrowse() const
{
    return m_list;
}

TTALNListViewBrowse* TBrowseScreen::CreateListViewBrowse()
{
    // Hiding the old view and taking it out of the layout stops it from showing or taking space
    // until it is deleted.
    if (m_list) {
        // The old view goes once the events under way have been handled; nothing finds it by name meanwhile.
        m_list->SetBrDetailSearchVisible(false);
        m_list->setObjectName(QString());
        m_list->hide();
        m_zoomControl->layout()->removeWidget(m_list);
        m_list->deleteLater();
    }
    m_list = new TTALNListViewBrowse(u"ListViewBrowse"_s, m_zoomControl);
    // Each new view gets the detail image list and the PDF icon index for its thumbnails.
    m_list->SetImageList(DetailImages::ImageListDetail());
    m_list->SetIconPDFIndex(DetailImages::Pdf);
    // With this filter set, the model passes the search untrimmed to ListViewBrowse1Filter.
    m_list->SetOnFilter(&TBrowseScreen::ListViewBrowse1Filter);
    m_list->setAccessibleName(BrowseTexts::BrowseList(Context().LanguageIndex()));
    connect(m_list, &TTALNListViewBrowse::Change, this, &TBrowseScreen::ListViewBrowse1Change);
    connect(m_list, &TTALNListViewBrowse::EditModeChange, this, &TBrowseScreen::ListViewBrowse1EditModeChange);
    connect(m_list, &TTALNListViewBrowse::LVItemClick, this, &TBrowseScreen::ListViewBrowse1LVItemClick);
    m_zoomControl->layout()->addWidget(m_list);
    // A new view starts outside edit mode, so the toolbar is reset to match it.
    ListViewBrowse1EditModeChange(false);
    // Labels the new list and its search box in the current language.
    RefreshTexts();
    return m_list;
}

void TBrowseScreen::ClearBrowse()
{
    // An empty new list view is how the browse is cleared.
    CreateListViewBrowse();
}

void TBrowseScreen::FocusSearch()
{
    // Find is ignored in multi-select mode and before any list exists.
    if (!m_list || m_list->EditMode())
        return;
    m_list->SetBrDetailSearchVisible(true);
    QLineEdit* search = m_list->Parts().SearchBox;
    search->setFocus(Qt::ShortcutFocusReason);
    // Selecting the existing text lets new typing replace the previous search.
    search->selectAll();
}

void TBrowseScreen::ListViewBrowse1LVItemClick(int ARecNo)
{
    // In multi-select mode a tap ticks the row in the list instead of opening the detail.
    if (!m_list || m_list->EditMode())
        return;
    // The tapped record is stored in the session before the detail screen is filled.
    Context().Session().CurrentListViewItemRecNo = ARecNo;
    auto* detail = Context().Navigator().Find<TItemDetailScreen>();
    OpenDetail(Context(), m_list->MemTable(), ARecNo, detail, detail->ListBoxDetail());
}

void TBrowseScreen::btnBrowseSortClick()
{
    const TSession& session = Context().Session();
    // Sorting needs a browse result with a browse query. Without one the button does nothing.
    if (!session.BrowseResult || !session.BrowseResult->Result || !session.BrowseResult->Result->QueryBrowse)
        return;
    Context().Navigator().Find<TSortScreen>()->ShowFor(session.strProOrder);
}

void TBrowseScreen::ListViewBrowse1Change()
{
    // Only multi-select mode shows a count, so other changes are ignored.
    if (m_list && m_list->EditMode())
        showActionCount(int(m_list->CheckedRecNos().size()));
}

void TBrowseScreen::ListViewBrowse1EditModeChange(bool AEditMode)
{
    m_edit->setChecked(AEditMode);
    // Entering edit mode shows the current count at once, which is 0 when there is no list.
    if (AEditMode) {
        // A plain button counting the ticked records, in place of the actions icon.
        m_menu->setIcon(QIcon());
        m_menu->setToolButtonStyle(Qt::ToolButtonTextOnly);
        showActionCount(m_list ? int(m_list->CheckedRecNos().size()) : 0);
    } else {
        m_menu->setIcon(TBrowseToolbar::IconOf(TBrowseToolbar::Icon::Actions));
        m_menu->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_menu->setAccessibleName(BrowseTexts::Actions(Context().LanguageIndex()));
    }
}

void TBrowseScreen::OpenDetail(TScreenContext& AContext, const TBrowseTable& ATable, int ARecNo, TScreen* ADetail,
                               TListBoxTALNDetail* AList)
{
    QString failure;
    // Any exception from filling the detail is kept so it can be reported after the page switch.
    try {
        TBrowse::SetBrowseDetail(AContext, ATable, ARecNo, AList);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The entries built before a failure are shown, and the failure is told.
    AContext.Navigator().SetActivePage(ADetail);
    // Scrolls to the first entry when there is one, so the detail opens at its top.
    if (auto* first = AList->Items().empty() ? nullptr : AList->Items().front())
        AList->ensureWidgetVisible(first);
    AList->setFocus();
    if (!failure.isEmpty())
        AContext.Requests().ShowError(failure);
}

bool TBrowseScreen::ListViewBrowse1Filter(const QString& AMainTextLower, const QString& ASearchLower)
{
    // An empty search keeps every row; otherwise the lower-cased search must occur in the
    // lower-cased main text.
    return ASearchLower.isEmpty() || AMainTextLower.contains(ASearchLower);
}

void TBrowseScreen::btnBrowseShareClick()
{
    BrowseExport::ShareBrowse(Context(), BrowseExport::MainBrowseData(Context()), false);
}

void TBrowseScreen::btnBrowseEditClick()
{
    // With no list the checkable button has toggled itself on the click, so it is unchecked again.
    if (!m_list) {
        m_edit->setChecked(false);
        return;
    }
    if (m_list->EditMode())
        m_menu->setText(u"0"_s);
    m_list->SetEditMode(!m_list->EditMode());
}

void TBrowseScreen::showActionCount(int ACount)
{
    m_menu->setText(QString::number(ACount));
    m_menu->setAccessibleName(BrowseTexts::ActionsTicked(Context().LanguageIndex(), ACount));
}

void TBrowseScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_reload->setAccessibleName(BrowseTexts::Reload(language));
    m_reload->setToolTip(m_reload->accessibleName());
    m_sort->setAccessibleName(BrowseTexts::Sort(language));
    m_sort->setToolTip(m_sort->accessibleName());
    m_edit->setAccessibleName(BrowseTexts::MultiSelect(language));
    m_edit->setToolTip(m_edit->accessibleName());
    m_share->setAccessibleName(BrowseTexts::Share(language));
    m_share->setToolTip(m_share->accessibleName());
    m_menu->setToolTip(BrowseTexts::Actions(language));
    if (m_list) {
        m_list->setAccessibleName(BrowseTexts::BrowseList(language));
        m_list->Parts().SearchBox->setAccessibleName(BrowseTexts::Search(language));
        m_list->Parts().SearchBox->setPlaceholderText(BrowseTexts::Search(language));
        // The actions button's accessible name follows the mode: the ticked count in multi-select
        // mode, the plain actions label otherwise.
        if (m_list->EditMode())
            showActionCount(int(m_list->CheckedRecNos().size()));
        else
            m_menu->setAccessibleName(BrowseTexts::Actions(language));
    } else {
        m_menu->setAccessibleName(BrowseTexts::Actions(language));
    }
}
