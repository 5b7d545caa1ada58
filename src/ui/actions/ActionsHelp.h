#pragma once

#include "help/HelpLayerDef.h"

// The help layer of the parameter editor.
namespace ActionsHelp {

[[nodiscard]] std::vector<THelpLayerDef> Editor();

} // namespace ActionsHelp
