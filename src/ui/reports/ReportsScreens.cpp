/*
 * Adds the graph, settings and about screens to the navigator, and binds the system-settings and
 * about menu commands to them.
 */
#include "reports/ReportsScreens.h"

#include "reports/TSettings.h"
#include "screens/TScreenContext.h"

void InstallReportsScreens(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    navigator.AddScreen(new TGraphScreen(AContext));
    navigator.AddScreen(new TSettingsScreen(AContext));
    auto* about = new TAboutScreen(AContext);
    navigator.AddScreen(about);
    // The command keeps a reference to the context, so the context must outlive the registered
    // commands.
    AContext.Commands().Register(TMainMenuCommand::SystemSettings, [&AContext] { TSettings::ShowSettings(AContext); });
    AContext.Commands().Register(TMainMenuCommand::About, [about] { about->MenuAboutClick(); });
}
