#include "browse/BrowseScreens.h"

#include "browse/BrowseHelp.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTransportBrowseScreen.h"
#include "screens/TScreenContext.h"

using namespace Qt::StringLiterals;

void InstallBrowseScreens(TScreenContext& AContext)
{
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
}

std::vector<THelpLayerDef> TItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::ItemDetail();
}

TLinkedItemDetailScreen::TLinkedItemDetailScreen(TScreenContext& AContext)
    : TScreen(u"TabItemLinkedItemDetail"_s, AContext)
{
}

std::vector<THelpLayerDef> TLinkedItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::LinkedItemDetail();
}

TSortScreen::TSortScreen(TScreenContext& AContext) : TScreen(u"TabItemSort"_s, AContext) {}

std::vector<THelpLayerDef> TSortScreen::HelpLayers() const
{
    return BrowseHelp::Sort();
}

TSelectScreen::TSelectScreen(TScreenContext& AContext) : TScreen(u"TabItemSelect"_s, AContext) {}

std::vector<THelpLayerDef> TSelectScreen::HelpLayers() const
{
    return BrowseHelp::Select();
}
