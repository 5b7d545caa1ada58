#pragma once

#include "device/TRequestScreen.h"

// Installs the device screens: the support request mail.
void InstallDeviceScreens(TScreenContext& AContext);
