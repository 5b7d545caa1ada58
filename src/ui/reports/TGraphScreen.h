#pragma once

#include "reports/TGraphView.h"
#include "screens/TScreen.h"

class QLabel;
class QToolButton;

// A graph the server drew, under its name, with its bar: reload, fit or full size, share. On a desktop Ctrl+wheel
// and Ctrl+plus/minus zoom, Ctrl+0 fits, Ctrl+S saves the picture through a save dialog.
class TGraphScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TGraphScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    // The graph's name above the picture (LabelGraphName).
    [[nodiscard]] QLabel* LabelGraphName() const { return m_name; }
    void SetGraphName(const QString& AName);
    [[nodiscard]] TGraphView* ImageControlGraph() const { return m_view; }
    [[nodiscard]] QToolButton* ButtonLoadGraph() const { return m_reload; }
    [[nodiscard]] QToolButton* btnGraphZoom() const { return m_zoom; }
    [[nodiscard]] QToolButton* btnGraphShare() const { return m_share; }

    // Whether the picture is shrunk to fit the viewer (true) or shown at its own size or a zoom (false).
    [[nodiscard]] bool IsGraphFit() const { return m_fit; }
    // A picture the server drew: shown, fitted.
    void ShowPicture(const QImage& APicture);
    // Applies IsGraphFit: the fitting scale, or 1.
    void GraphFit();

    // ---- Handlers -------------------------------------------------------------------------------------------
    void ButtonLoadGraphClick();
    // A tap on the picture and the zoom button: fit on or off.
    void btnGraphZoomClick();
    void btnGraphShareClick();
    // Zooms by ASteps steps of a quarter (negative: out), from the scale shown; fit goes off.
    void ZoomBy(int ASteps);
    // Ctrl+S: the picture as PNG, saved where the user says.
    void SaveGraphAs();

    static constexpr double MinZoom = 0.05;
    static constexpr double MaxZoom = 4.0;

protected:
    void RefreshTexts() override;

private:
    QLabel* m_name = nullptr;
    TGraphView* m_view = nullptr;
    QToolButton* m_reload = nullptr;
    QToolButton* m_zoom = nullptr;
    QToolButton* m_share = nullptr;
    bool m_fit = true;
};
