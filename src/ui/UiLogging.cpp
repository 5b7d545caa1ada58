/*
 * Defines the interface's logging categories for the shell, the runner and help.
 */
#include "UiLogging.h"

Q_LOGGING_CATEGORY(lcShell, "lens.shell")
Q_LOGGING_CATEGORY(lcRunner, "lens.runner")
Q_LOGGING_CATEGORY(lcHelp, "lens.help")
