/*
 * Defines the navigation logging category that the header declares.
 */
#include "navigation/NavigationLogging.h"

Q_LOGGING_CATEGORY(lcNavigation, "lens.navigation")
