/*
 * Declares the two logging categories used by server and ERP code.
 */
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDemoServer)
Q_DECLARE_LOGGING_CATEGORY(lcDemoErp)
