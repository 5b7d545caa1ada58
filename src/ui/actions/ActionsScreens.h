#pragma once

#include "screens/TScreen.h"

// Installs the screen of server actions: the parameter editor.
void InstallActionsScreens(TScreenContext& AContext);

// The parameter form a server action sent. Back cancels the form: the actions of the browse come back and the
// server gets the cancel answer.
class TEditorScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TEditorScreen(TScreenContext& AContext);
    // Only the default entries: the session's commands stay off the editor.
    void AddMenuItems(TTALNMenuItemSet& AItems) const override;
    TBackStep Back(QWidget* APrevious) override;
    void RestorePosition() override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};
