#pragma once

#include "protocol/ResultTypes.h"

#include <QByteArray>

// The answer as UTF-8 text for a terminal: its kind and status, its scalar value, its table aligned under the
// field captions, the message and buttons of a dialog, or the items and buttons of an editor.
[[nodiscard]] QByteArray TextReport(const TTarvikResult& result);
