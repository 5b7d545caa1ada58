#pragma once

#include <QPainterPath>
#include <QSize>

// The corner of a help bubble that carries its arrow.
enum class TTALNHelpPosition : quint8 { TopLeft, TopRight, BottomLeft, BottomRight };

// The outline of a help bubble of size ASize: a rounded rectangle with one corner drawn out into an arrow tip.
[[nodiscard]] QPainterPath HelpBubblePath(QSize ASize, TTALNHelpPosition APosition);

// True for the two positions whose arrow points up (the bubble hangs below the control it explains).
[[nodiscard]] bool HelpArrowOnTop(TTALNHelpPosition APosition);

// True for the two positions whose arrow sits on the right edge.
[[nodiscard]] bool HelpArrowOnRight(TTALNHelpPosition APosition);
