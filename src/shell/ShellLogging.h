#pragma once

#include <QLoggingCategory>

// The window: its settings file, screens and menus.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
