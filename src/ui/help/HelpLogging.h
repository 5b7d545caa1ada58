#pragma once

#include <QLoggingCategory>

// The help bubbles and their layers.
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
