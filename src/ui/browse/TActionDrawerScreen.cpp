#include "browse/TActionDrawerScreen.h"

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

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
