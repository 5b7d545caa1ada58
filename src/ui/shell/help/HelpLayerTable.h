#pragma once

#include "shell/help/HelpBubblePath.h"

#include <QPointF>
#include <QString>

#include <vector>

// One bubble of a help layer: its place in the sequence and what its arrow points at.
struct THelpBubbleDef final
{
    int Order = 0;
    bool Last = false;
    TTALNHelpPosition Arrow = TTALNHelpPosition::TopLeft;
    QStringView Anchor;    // object name of the explained control; empty when the control has none
    QPointF AnchorPoint;   // where on that control the arrow points, as fractions of its width and height
    QPointF FallbackPoint; // where on the layer the arrow points while the control is absent or hidden
};

// One help layer: the screen (and, on the profile editor, the sub-page) it lies over and its bubbles in order.
struct THelpLayerDef final
{
    QStringView Name;
    QStringView Page;
    QStringView SubPage; // empty, or the sub-page of Page that carries the layer once it exists
    std::vector<THelpBubbleDef> Bubbles;
};

// Every help layer of the application.
[[nodiscard]] const std::vector<THelpLayerDef>& HelpLayerDefinitions();

// Object name of a bubble: "hlp", the layer name without "lay" and "Help", and the order ("hlpProfiles0").
[[nodiscard]] QString HelpBubbleName(QStringView ALayer, int AOrder);
