#pragma once

#include <QLoggingCategory>

// Tiles, agendas, datascopes and icon loading.
Q_DECLARE_LOGGING_CATEGORY(lcNavigation)
