#include "device/DeviceScreens.h"

#include "screens/TScreenContext.h"

using namespace Qt::StringLiterals;

void InstallDeviceScreens(TScreenContext& AContext)
{
    AContext.Navigator().AddScreen(new TRequestScreen(AContext));
}

TRequestScreen::TRequestScreen(TScreenContext& AContext) : TScreen(u"TabItemRequest"_s, AContext) {}
