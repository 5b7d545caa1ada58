#pragma once

#include "screens/TScreenModule.h"

#include <vector>

// The screen modules of the program, in the order their screens are installed; the first screen is the start screen.
[[nodiscard]] const std::vector<TScreenModule>& AppScreenModules();
