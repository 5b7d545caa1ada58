#include "navigation/TDatascope.h"

#include "screens/TScreenContext.h"

void TDatascope::GetDatascopes(TScreenContext& AContext)
{
    AContext.ShowNotAvailable();
}

void TDatascope::DropDatascopeTree(TScreenContext&) {}

bool TDatascope::LevelUp(TScreenContext&)
{
    return false;
}
