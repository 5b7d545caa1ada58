/*
 * Creates the settings screen, adds it to the navigator and makes the main-menu settings command
 * call its MenuSettingsClick.
 */
#include "appsettings/AppSettingsScreens.h"

#include "appsettings/TAppSettingsScreen.h"
#include "screens/TScreenContext.h"

void InstallAppSettingsScreens(TScreenContext& AContext)
{
    auto* screen = new TAppSettingsScreen(AContext);
    AContext.Navigator().AddScreen(screen);
    AContext.Commands().Register(TMainMenuCommand::AppSettings, [screen] { screen->MenuSettingsClick(); });
}
