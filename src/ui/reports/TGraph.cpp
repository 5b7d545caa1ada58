#include "reports/TGraph.h"

#include "screens/TScreenContext.h"

void TGraph::GetGraph(TScreenContext& AContext, const QString& AGraphID, const QString&)
{
    if (AGraphID.isEmpty())
        return;
    AContext.ShowNotAvailable();
}
