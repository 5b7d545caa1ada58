#pragma once

#include "screens/TScreen.h"

class QLabel;

// Installs the report screens (the graph, the system parameters, about) and registers the main-menu commands of
// the system parameters and about.
void InstallReportsScreens(TScreenContext& AContext);

// A graph the server drew, under its name.
class TGraphScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TGraphScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
    // The graph's name above the picture (LabelGraphName).
    [[nodiscard]] QLabel* LabelGraphName() const { return m_name; }
    void SetGraphName(const QString& AName);

private:
    QLabel* m_name = nullptr;
};

// The ERP system parameters of the session.
class TSettingsScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSettingsScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
};

// About the server: its picture and the support request.
class TAboutScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TAboutScreen(TScreenContext& AContext);
    // The main menu's entry: after sign-in the server's about data is asked for; then this screen shows.
    void MenuAboutClick();
};
