#pragma once

#include "erp/DemoErpData.h"

// The reporting trees of the demo ERP: the datascopes and every node below them.
struct DemoDatascopeTree
{
    std::vector<DemoDatascope> datascopes;
    std::vector<DemoDatascopeNode> nodes;
};

[[nodiscard]] DemoDatascopeTree MakeDatascopeTree();
