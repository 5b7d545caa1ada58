#pragma once

#include "reports/TAboutScreen.h"
#include "reports/TGraphScreen.h"
#include "reports/TSettingsScreen.h"

// Installs the report screens (the graph, the system parameters, about) and registers the main-menu commands of
// the system parameters and about.
void InstallReportsScreens(TScreenContext& AContext);
