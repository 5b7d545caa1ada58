#pragma once

#include "tiles/TTileScreen.h"

// The agendas of the open database, one tile each; a tap opens the agenda's browse, special browse or datascopes.
class TAgendasScreen final : public TTileScreen
{
    Q_OBJECT

public:
    explicit TAgendasScreen(TScreenContext& AContext);

    // Back straight above the profile list signs out.
    TBackStep Back(QWidget* APrevious) override;
    void ForgetHeaderNames(TSession& ASession) const override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};
