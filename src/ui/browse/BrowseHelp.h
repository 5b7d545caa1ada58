/*
 * Declares, for each browse screen, a function returning its help layers; each call builds the
 * list afresh.
 */
#pragma once

#include "help/HelpLayerDef.h"

// The help layers of the browse screens.
namespace BrowseHelp {

[[nodiscard]] std::vector<THelpLayerDef> Browse();
[[nodiscard]] std::vector<THelpLayerDef> ItemDetail();
[[nodiscard]] std::vector<THelpLayerDef> BrowseLinked();
[[nodiscard]] std::vector<THelpLayerDef> LinkedItemDetail();
[[nodiscard]] std::vector<THelpLayerDef> TransportBrowse();
[[nodiscard]] std::vector<THelpLayerDef> Sort();
[[nodiscard]] std::vector<THelpLayerDef> Select();

} // namespace BrowseHelp
