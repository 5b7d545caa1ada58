// Built with the include path of a screen library, this must fail: screens see the window only through their
// context.
#include "shell/TFormMain.h"
