#pragma once

class TScreenContext;

// The datascope workflow: the datascope list of the open database and the open datascope tree. Class-level
// operations only. Until the trees are part of the program, opening the datascopes says that it is not available
// yet, and no tree is ever open.
class TDatascope final
{
public:
    TDatascope() = delete;

    // Loads and shows the datascopes of the open database.
    static void GetDatascopes(TScreenContext& AContext);
    // Forgets the open datascope tree.
    static void DropDatascopeTree(TScreenContext& AContext);
    // One level up in the open tree; false when no tree is open.
    static bool LevelUp(TScreenContext& AContext);
};
