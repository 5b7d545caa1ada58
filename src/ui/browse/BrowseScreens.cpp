/*
 * Registers the browse screens with the navigator and builds the two record-detail screens. Both
 * show a TListBoxTALNDetail that holds the detail items. Only the browse's detail adds a bottom
 * toolbar whose single button opens the action drawer the base class sets up. RefreshTexts sets
 * the names screen readers announce in the current language and passes the language on to every
 * detail item, so it has to run again after each language change.
 */
#include "browse/BrowseScreens.h"

#include "browse/BrowseHelp.h"
#include "browse/BrowseTexts.h"
#include "browse/BrowseToolbar.h"
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListBoxTALNDetail.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "browse/TSelectScreen.h"
#include "browse/TSortScreen.h"
#include "browse/TTransportBrowseScreen.h"
#include "screens/TScreenContext.h"
#include "widgets/SlideDrawer.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void InstallBrowseScreens(TScreenContext& AContext)
{
    // Seven screens are created here, one of each kind, all sharing the same context.
    TNavigator& navigator = AContext.Navigator();
    navigator.AddScreen(new TBrowseScreen(AContext));
    navigator.AddScreen(new TItemDetailScreen(AContext));
    navigator.AddScreen(new TBrowseLinkedScreen(AContext));
    navigator.AddScreen(new TLinkedItemDetailScreen(AContext));
    navigator.AddScreen(new TTransportBrowseScreen(AContext));
    navigator.AddScreen(new TSortScreen(AContext));
    navigator.AddScreen(new TSelectScreen(AContext));
}

TItemDetailScreen::TItemDetailScreen(TScreenContext& AContext)
    : TActionDrawerScreen(u"TabItemItemDetail"_s, u"ItemDetailMenu"_s, u"lbDetailMenu"_s, AContext)
{
    // Zero margins and spacing let the list and the toolbar meet the screen's edges with no gap.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list = new TListBoxTALNDetail(u"ListBoxDetail"_s, this);
    // The stretch factor 1 gives all spare height to the list, so the toolbar keeps its fixed
    // height at the bottom.
    column->addWidget(m_list, 1);
    auto* toolbar = new TBrowseToolbar(u"tbItemDetail"_s, this);
    // The stretch added before the button pushes the single menu button to the right end of the
    // bar.
    toolbar->AddStretch();
    m_menu = toolbar->AddButton(u"btnItemDetailMenu"_s, TBrowseToolbar::Icon::Actions);
    column->addWidget(toolbar);
    connect(m_menu, &QToolButton::clicked, this, [this] { ActionDrawer()->ShowMaster(); });
    m_menu->setEnabled(false); // until the browse's actions are known
    // This runs last because it writes to both m_list and m_menu, so both must already exist.
    RefreshTexts();
}

void TItemDetailScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(BrowseTexts::DetailList(language));
    for (TListBoxItemTALNBrowseDetail* item : m_list->Items())
        item->RefreshTexts(language);
    m_menu->setAccessibleName(BrowseTexts::Actions(language));
    // The tooltip repeats the announced name, so sighted and screen-reader users get the same
    // wording.
    m_menu->setToolTip(m_menu->accessibleName());
}

std::vector<THelpLayerDef> TItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::ItemDetail();
}

TLinkedItemDetailScreen::TLinkedItemDetailScreen(TScreenContext& AContext)
    : TScreen(u"TabItemLinkedItemDetail"_s, AContext)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Unlike the browse detail, there is no toolbar and no action drawer here, only the list.
    m_list = new TListBoxTALNDetail(u"ListBoxLinkedDetail"_s, this);
    column->addWidget(m_list);
    RefreshTexts();
}

void TLinkedItemDetailScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_list->setAccessibleName(BrowseTexts::DetailList(language));
    for (TListBoxItemTALNBrowseDetail* item : m_list->Items())
        item->RefreshTexts(language);
}

std::vector<THelpLayerDef> TLinkedItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::LinkedItemDetail();
}
