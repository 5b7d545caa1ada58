/*
 * Adds the datascope screen to the navigator of the given context.
 */
#include "navigation/NavigationScreens.h"

#include "navigation/TDatascopeScreen.h"
#include "screens/TScreenContext.h"

void InstallNavigationScreens(TScreenContext& AContext)
{
    AContext.Navigator().AddScreen(new TDatascopeScreen(AContext));
}
