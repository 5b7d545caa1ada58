#pragma once

#include <QLoggingCategory>

// The request runner and the loading overlay.
Q_DECLARE_LOGGING_CATEGORY(lcRunner)
