#pragma once

#include <functional>

class QWidget;

// Visits every widget below ARoot depth first — for each child in child order its whole subtree first — and
// ARoot itself last. The visit may show or hide widgets but must not create or destroy them.
void ForEachControl(QWidget& ARoot, const std::function<void(QWidget&)>& AVisit);
