/*
 * Derives a help bubble's object name from its layer's name and order.
 */
#include "help/HelpLayerDef.h"

using namespace Qt::StringLiterals;

QString HelpBubbleName(QStringView ALayer, int AOrder)
{
    QStringView topic = ALayer;
    // Each affix is removed at most once; e.g. layGraphHelp with order 2 gives hlpGraph2.
    if (topic.startsWith(u"lay"))
        topic = topic.mid(3);
    if (topic.endsWith(u"Help"))
        topic.chop(4);
    return u"hlp"_s + topic.toString() + QString::number(AOrder);
}
