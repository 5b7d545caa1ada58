#pragma once

class TScreenContext;

// Installs the navigation screens: the datascopes.
void InstallNavigationScreens(TScreenContext& AContext);
