#pragma once

#include <QString>

#include <memory>

class ResultTable;
class TScreenContext;

// The datascope workflow: the datascope list of the open database, and the open datascope tree whose folders open
// level by level and whose browse and graph nodes open their browse or graph. Class-level operations only; the
// list, the tree's root and its folder levels live in the session.
class TDatascope final
{
public:
    TDatascope() = delete;

    // Loads and shows the datascopes of the open database; a single datascope opens at once.
    static void GetDatascopes(TScreenContext& AContext);
    // A tap on a datascope tile: the node of the open tree it shows, or else the datascope it names.
    static void DatascopeItemClick(TScreenContext& AContext, int ARow);
    // Opens the tree of the datascope on list tile ARow.
    static void GetDatascope(TScreenContext& AContext, int ARow);
    // Acts on the node on tree tile ARow: opens a folder, a browse or a graph.
    static void GetDatascopeNode(TScreenContext& AContext, int ARow);
    // Forgets the open datascope tree (the list stays).
    static void DropDatascopeTree(TScreenContext& AContext);
    // One level up in the open tree, or from its root back to the list; false when no tree is open.
    static bool LevelUp(TScreenContext& AContext);

    // Fills the datascope screen with the tiles of a datascope list, making it the active screen when
    // ASwitchScreen is set.
    static void ShowDatascopeList(TScreenContext& AContext, const ResultTable& ADataSet, bool ASwitchScreen);
    // Fills the datascope screen with the tiles of one tree level and makes it the active screen.
    static void ShowDatascopeLevel(TScreenContext& AContext, const ResultTable& ADataSet);
};
