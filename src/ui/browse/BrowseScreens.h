#pragma once

#include "browse/TActionDrawerScreen.h"

class QToolButton;
class TListBoxTALNDetail;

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
    [[nodiscard]] TListBoxTALNDetail* ListBoxDetail() const { return m_list; }
    [[nodiscard]] QToolButton* btnItemDetailMenu() const { return m_menu; }

protected:
    void RefreshTexts() override;

private:
    TListBoxTALNDetail* m_list = nullptr;
    QToolButton* m_menu = nullptr;
};

// The detail of a record of the linked browse.
class TLinkedItemDetailScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TLinkedItemDetailScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
    [[nodiscard]] TListBoxTALNDetail* ListBoxLinkedDetail() const { return m_list; }

protected:
    void RefreshTexts() override;

private:
    TListBoxTALNDetail* m_list = nullptr;
};
