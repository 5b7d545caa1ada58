#pragma once

class TScreenContext;

// Installs the application settings screen and its main-menu command.
void InstallAppSettingsScreens(TScreenContext& AContext);
