#pragma once

#include "help/HelpLayerDef.h"

// The help layers of the sign-in screens.
namespace SignInHelp {

[[nodiscard]] std::vector<THelpLayerDef> Profiles();
// The profile editor: one layer on each of its three sub-pages.
[[nodiscard]] std::vector<THelpLayerDef> Profile();
[[nodiscard]] std::vector<THelpLayerDef> Databases();
[[nodiscard]] std::vector<THelpLayerDef> Agendas();

} // namespace SignInHelp
