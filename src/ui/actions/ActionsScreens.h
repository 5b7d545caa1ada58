#pragma once

class TScreenContext;

// Installs the server actions: the parameter editor screen, the entries of the browse's and the detail's
// action drawers, and the work the browse workflow hands over (loading a browse's actions, showing a form a
// browse request was answered with).
void InstallActionsScreens(TScreenContext& AContext);
