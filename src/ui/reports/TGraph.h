#pragma once

#include <QString>

class TScreenContext;

// The graph workflow: a picture of a graph the server draws, shown on the graph screen. Class-level operations
// only; the graph and filter ids live in the session.
class TGraph final
{
public:
    TGraph() = delete;

    // Shows graph AGraphID drawn with filter AFilterID; nothing happens for an empty graph id. Drawing graphs is
    // not part of the program yet, so for now the user is told that it is not available.
    static void GetGraph(TScreenContext& AContext, const QString& AGraphID, const QString& AFilterID);
};
