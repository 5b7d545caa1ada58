#pragma once

#include "browse/TActionDrawerScreen.h"

// Installs the browse screens: the browse, the record detail, the linked browse and its detail, the transport
// list the server asks the user to pick from, and the sort and select lists.
void InstallBrowseScreens(TScreenContext& AContext);

// The detail of the record tapped in the browse.
class TItemDetailScreen final : public TActionDrawerScreen
{
    Q_OBJECT

public:
    explicit TItemDetailScreen(TScreenContext& AContext);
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
