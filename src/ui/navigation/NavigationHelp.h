#pragma once

#include "help/HelpLayerDef.h"

// The help layers of the navigation screens.
namespace NavigationHelp {

[[nodiscard]] std::vector<THelpLayerDef> Datascope();

} // namespace NavigationHelp
