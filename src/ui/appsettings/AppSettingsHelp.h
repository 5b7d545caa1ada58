#pragma once

#include "help/HelpLayerDef.h"

// The help layer of the application settings screen.
namespace AppSettingsHelp {

[[nodiscard]] std::vector<THelpLayerDef> AppSettings();

} // namespace AppSettingsHelp
