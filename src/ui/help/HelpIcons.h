#pragma once

#include <QPixmap>

// The "go on" icon of a help bubble: a white ring with a play triangle, ASize logical pixels square.
[[nodiscard]] QPixmap HelpPlayIcon(int ASize, qreal ADevicePixelRatio);

// The "end of help" icon of the last bubble: a white ring with a stop square.
[[nodiscard]] QPixmap HelpStopIcon(int ASize, qreal ADevicePixelRatio);
