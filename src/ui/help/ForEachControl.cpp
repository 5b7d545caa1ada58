#include "help/ForEachControl.h"

#include <QWidget>

void ForEachControl(QWidget& ARoot, const std::function<void(QWidget&)>& AVisit)
{
    // Copy the child list: a visit that reparents a widget must not disturb the walk.
    const QObjectList children = ARoot.children();
    for (QObject* child : children) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            ForEachControl(*widget, AVisit);
    }
    AVisit(ARoot);
}
