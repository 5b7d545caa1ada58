/*
 * Defines the logging category used by the request runner and loading overlay.
 */
#include "runner/RunnerLogging.h"

Q_LOGGING_CATEGORY(lcRunner, "lens.runner")
