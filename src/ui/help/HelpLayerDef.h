#pragma once

#include "help/HelpBubblePath.h"

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

// A text of a help bubble in Czech, Slovak and English.
using THelpWords = std::array<QStringView, 3>;

// Points on a control: below its middle (for a bubble hanging under it) and above its middle.
inline constexpr QPointF HelpBelow(0.5, 1.0);
inline constexpr QPointF HelpAbove(0.5, 0.0);

// One bubble of a help layer: its place in the sequence, what its arrow points at and its texts.
struct THelpBubbleDef final
{
    int Order = 0;
    bool Last = false;
    TTALNHelpPosition Arrow = TTALNHelpPosition::TopLeft;
    QStringView Anchor;    // object name of the explained control; empty when the control has none
    QPointF AnchorPoint;   // where on that control the arrow points, as fractions of its width and height
    QPointF FallbackPoint; // where on the layer the arrow points while the control is absent or hidden
    THelpWords Title;
    THelpWords Description;
};

// One help layer: the name of its layer widget, the sub-page of its screen that carries it (empty for the screen
// itself) and its bubbles in order. A screen returns its layers; their texts live here beside the dictionary, since
// the server's translation request covers the dictionary's own keys only.
struct THelpLayerDef final
{
    QStringView Name;
    QStringView SubPage;
    std::vector<THelpBubbleDef> Bubbles;
};

// Object name of a bubble: "hlp", the layer name without "lay" and "Help", and the order ("hlpProfiles0").
[[nodiscard]] QString HelpBubbleName(QStringView ALayer, int AOrder);
