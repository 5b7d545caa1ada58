#include "browse/BrowseScreens.h"

#include "browse/BrowseHelp.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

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

TActionDrawerScreen::TActionDrawerScreen(const QString& APageName, const QString& ADrawerName,
                                         const QString& AListName, TScreenContext& AContext)
    : TScreen(APageName, AContext)
{
    m_drawer = new TSlideDrawer(ADrawerName, this);
    auto* host = new QWidget;
    m_drawer->setContent(host);
    m_list = new TListBoxTALNMenu(AListName, host, [&AContext](const QString& key) { return AContext.Text(key); });
    connect(m_drawer, &TSlideDrawer::startShowing, this, [this] {
        m_list->setMenuItems({});
        m_list->BuildMenu(Context().Session().MenuAction.get());
    });
}

void TActionDrawerScreen::AddMenuItems(TTALNMenuItemSet&) const {}

TBrowseScreen::TBrowseScreen(TScreenContext& AContext)
    : TActionDrawerScreen(u"TabItemBrowse"_s, u"BrowseMenu"_s, u"lbBrowseMenu"_s, AContext)
{
}

std::vector<THelpLayerDef> TBrowseScreen::HelpLayers() const
{
    return BrowseHelp::Browse();
}

TItemDetailScreen::TItemDetailScreen(TScreenContext& AContext)
    : TActionDrawerScreen(u"TabItemItemDetail"_s, u"ItemDetailMenu"_s, u"lbDetailMenu"_s, AContext)
{
}

std::vector<THelpLayerDef> TItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::ItemDetail();
}

TBrowseLinkedScreen::TBrowseLinkedScreen(TScreenContext& AContext) : TScreen(u"TabItemBrowseLinked"_s, AContext) {}

TBackStep TBrowseLinkedScreen::Back(QWidget*)
{
    // The actions of the browse the running action was taken from come back with it.
    const QList<QWidget*>& stack = Context().Navigator().Stack();
    if (!stack.isEmpty() && stack.last() == this)
        Context().Session().MenuAction = Context().Session().BackupMenuAction;
    return TBackStep::Leave;
}

std::vector<THelpLayerDef> TBrowseLinkedScreen::HelpLayers() const
{
    return BrowseHelp::BrowseLinked();
}

TLinkedItemDetailScreen::TLinkedItemDetailScreen(TScreenContext& AContext)
    : TScreen(u"TabItemLinkedItemDetail"_s, AContext)
{
}

std::vector<THelpLayerDef> TLinkedItemDetailScreen::HelpLayers() const
{
    return BrowseHelp::LinkedItemDetail();
}

TTransportBrowseScreen::TTransportBrowseScreen(TScreenContext& AContext)
    : TScreen(u"TabItemTransportBrowse"_s, AContext)
{
}

TBackStep TTransportBrowseScreen::Back(QWidget*)
{
    // The server waits for a pick from this list; leaving it would leave the request hanging.
    Context().ShowMessage(Context().Text(u"xLensUkoncitEditor"_s), u"MessageTransportBrowse"_s);
    return TBackStep::Stay;
}

std::vector<THelpLayerDef> TTransportBrowseScreen::HelpLayers() const
{
    return BrowseHelp::TransportBrowse();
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
