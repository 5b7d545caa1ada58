#pragma once

#include "screens/TScreen.h"

class TListBoxTALNMenu;
class TSlideDrawer;

// Installs the browse screens: the browse, the record detail, the linked browse and its detail, the transport
// list the server asks the user to pick from, and the sort and select lists.
void InstallBrowseScreens(TScreenContext& AContext);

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

private:
    TSlideDrawer* m_drawer = nullptr;
    TListBoxTALNMenu* m_list = nullptr;
};

// The browse list of an agenda, a special browse or a datascope node.
class TBrowseScreen final : public TActionDrawerScreen
{
    Q_OBJECT

public:
    explicit TBrowseScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The detail of the record tapped in the browse.
class TItemDetailScreen final : public TActionDrawerScreen
{
    Q_OBJECT

public:
    explicit TItemDetailScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The browse an action answered with; leaving it brings back the actions of the browse it came from.
class TBrowseLinkedScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TBrowseLinkedScreen(TScreenContext& AContext);
    TBackStep Back(QWidget* APrevious) override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The detail of a record of the linked browse.
class TLinkedItemDetailScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TLinkedItemDetailScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The list the server asks the user to pick a row from; the request waits for the pick, so Back never leaves it.
class TTransportBrowseScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TTransportBrowseScreen(TScreenContext& AContext);
    TBackStep Back(QWidget* APrevious) override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The sort order of a browse, chosen column by column.
class TSortScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSortScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// The choice list of a field of the parameter editor.
class TSelectScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSelectScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};
