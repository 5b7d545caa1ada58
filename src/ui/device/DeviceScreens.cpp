/*
 * Adds a new support request screen to the context's navigator; each call adds another.
 */
#include "device/DeviceScreens.h"

#include "screens/TScreenContext.h"

void InstallDeviceScreens(TScreenContext& AContext)
{
    AContext.Navigator().AddScreen(new TRequestScreen(AContext));
}
