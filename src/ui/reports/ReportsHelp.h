#pragma once

#include "help/HelpLayerDef.h"

// The help layers of the report screens.
namespace ReportsHelp {

[[nodiscard]] std::vector<THelpLayerDef> Graph();
[[nodiscard]] std::vector<THelpLayerDef> Settings();

} // namespace ReportsHelp
