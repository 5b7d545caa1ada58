#include "browse/TBrowse.h"

#include "screens/TScreenContext.h"

void TBrowse::GetBrowse(TScreenContext& AContext, const QString&, const QString&, const QString&,
                        const QString&, const QString&)
{
    AContext.ShowNotAvailable();
}
