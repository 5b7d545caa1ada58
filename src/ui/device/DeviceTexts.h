#pragma once

#include <QString>

// Texts of the device screens that the dictionary's built-in table does not hold, in the interface languages:
// index 0 Czech, 1 Slovak, 2 English; any other Czech.
namespace DeviceTexts {

[[nodiscard]] QString Send(int language);
[[nodiscard]] QString SendDescription(int language);

} // namespace DeviceTexts
