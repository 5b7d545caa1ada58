/*
 * Defines the server and ERP logging categories declared in the header.
 */
#include "ServerLogging.h"

Q_LOGGING_CATEGORY(lcDemoServer, "korvex.demo.server")
Q_LOGGING_CATEGORY(lcDemoErp, "korvex.demo.erp")
