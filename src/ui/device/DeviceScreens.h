#pragma once

#include "screens/TScreen.h"

// Installs the device screens: the support request mail.
void InstallDeviceScreens(TScreenContext& AContext);

// The support request: contact, type of request and note, sent as a mail draft.
class TRequestScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TRequestScreen(TScreenContext& AContext);
};
