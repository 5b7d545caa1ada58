#pragma once

class TScreenContext;

// A screen module installs the screens of one area on the window (TNavigator::AddScreen) and registers the
// main-menu commands it owns. The program lists its modules in one place.
using TScreenModule = void (*)(TScreenContext& AContext);
