/*
 * Defines the shell logging category, which the window's warnings are written to.
 */
#include "shell/ShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "lens.shell")
