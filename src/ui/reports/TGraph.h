#pragma once

#include <QSize>
#include <QString>

class TScreenContext;

// The graph workflow: a picture of a graph the server draws at a size fitted to the screen, shown on the graph
// screen. Class-level operations only; the graph and filter ids live in the session.
class TGraph final
{
public:
    TGraph() = delete;

    // Shows graph AGraphID drawn with filter AFilterID: the graph screen becomes current and the server is asked
    // for the picture. Nothing happens for an empty graph id. A server question (a row to pick first) shows the
    // transport screen; the pick repeats this request.
    static void GetGraph(TScreenContext& AContext, const QString& AGraphID, const QString& AFilterID);

    // The picture size asked of the server for a viewer of AViewer: twice the viewer, and twice again while both
    // sides stay below 1000, so the picture stays sharp when zoomed.
    [[nodiscard]] static QSize RequestedSize(QSize AViewer);
    // The scale a picture of APicture pixels is shown at in a viewer of AViewer: with AFit, shrunk to fit whole
    // with its shape kept, never enlarged; without, 1.
    [[nodiscard]] static double FitScale(QSize APicture, QSize AViewer, bool AFit);
};
