/*
 * Holds the install function of each screen area in one static vector, built on the first call.
 * The order here is the order of installation, so the sign-in module's screens are installed
 * first.
 */
#include "AppScreens.h"

#include "actions/ActionsScreens.h"
#include "appsettings/AppSettingsScreens.h"
#include "browse/BrowseScreens.h"
#include "device/DeviceScreens.h"
#include "navigation/NavigationScreens.h"
#include "reports/ReportsScreens.h"
#include "signin/SignInScreens.h"

// A new area of screens registers here, with one line.
const std::vector<TScreenModule>& AppScreenModules()
{
    static const std::vector<TScreenModule> modules = {
        InstallSignInScreens,  InstallNavigationScreens, InstallBrowseScreens,      InstallReportsScreens,
        InstallActionsScreens, InstallDeviceScreens,     InstallAppSettingsScreens,
    };
    return modules;
}
