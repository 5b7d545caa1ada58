#pragma once

#include <QLoggingCategory>

// One logging category per area of the user interface.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcRunner)
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
