#pragma once

#include "tiles/TTileScreen.h"

// The datascope tiles: the datascopes of the open database, and the levels of an open datascope tree.
class TDatascopeScreen final : public TTileScreen
{
    Q_OBJECT

public:
    explicit TDatascopeScreen(TScreenContext& AContext);

    // Back inside an open tree goes one level up.
    TBackStep Back(QWidget* APrevious) override;
    void ForgetHeaderNames(TSession& ASession) const override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};
