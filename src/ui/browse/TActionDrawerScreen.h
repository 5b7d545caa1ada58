#pragma once

#include "screens/TScreen.h"

class TListBoxTALNMenu;
class TSlideDrawer;

// A screen with an action drawer at its right edge (BrowseMenu, ItemDetailMenu) that offers the actions of the
// browse on screen; the drawer rebuilds its list from the session's action list each time it starts to open.
class TActionDrawerScreen : public TScreen
{
    Q_OBJECT

public:
    TActionDrawerScreen(const QString& APageName, const QString& ADrawerName, const QString& AListName,
                        TScreenContext& AContext);

    [[nodiscard]] TSlideDrawer* ActionDrawer() const { return m_drawer; }
    [[nodiscard]] TListBoxTALNMenu* ActionList() const { return m_list; }
    // Only the default entries: the session's commands stay off the browse and detail screens.
    void AddMenuItems(TTALNMenuItemSet& AItems) const override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TSlideDrawer* m_drawer = nullptr;
    TListBoxTALNMenu* m_list = nullptr;
};
