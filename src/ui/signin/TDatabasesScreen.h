#pragma once

#include "tiles/TTileScreen.h"

// The databases (companies) the server offers after signing in, one tile each; a tap opens that database.
class TDatabasesScreen final : public TTileScreen
{
    Q_OBJECT

public:
    explicit TDatabasesScreen(TScreenContext& AContext);

    [[nodiscard]] bool AllowsLanguageChange() const override { return true; }
    // Only signing out: system parameters and another company need an open database.
    void AddMenuItems(TTALNMenuItemSet& AItems) const override;
    // Back straight above the profile list signs out.
    TBackStep Back(QWidget* APrevious) override;
    void ForgetHeaderNames(TSession& ASession) const override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};
