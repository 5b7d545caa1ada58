#pragma once

class TScreenContext;

// Installs the sign-in screens (profile list, profile editor, databases, agendas) and registers the main-menu
// commands they own: the profile commands, another company and signing out.
void InstallSignInScreens(TScreenContext& AContext);
