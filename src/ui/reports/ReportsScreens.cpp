#include "reports/ReportsScreens.h"

#include "reports/ReportsHelp.h"
#include "screens/TScreenContext.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void InstallReportsScreens(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    navigator.AddScreen(new TGraphScreen(AContext));
    navigator.AddScreen(new TSettingsScreen(AContext));
    auto* about = new TAboutScreen(AContext);
    navigator.AddScreen(about);
    // The system parameters are not part of the program yet.
    AContext.Commands().Register(TMainMenuCommand::SystemSettings, [&AContext] { AContext.ShowNotAvailable(); });
    AContext.Commands().Register(TMainMenuCommand::About, [about] { about->MenuAboutClick(); });
}

TGraphScreen::TGraphScreen(TScreenContext& AContext) : TScreen(u"TabItemGraph"_s, AContext)
{
    auto* layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    m_name->setObjectName(u"LabelGraphName"_s);
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setWordWrap(true);
    QFont font = m_name->font();
    font.setPixelSize(15);
    font.setBold(true);
    m_name->setFont(font);
    layout->addWidget(m_name);
    layout->addStretch();
}

void TGraphScreen::SetGraphName(const QString& AName)
{
    m_name->setText(AName);
    m_name->setAccessibleName(AName);
}

std::vector<THelpLayerDef> TGraphScreen::HelpLayers() const
{
    return ReportsHelp::Graph();
}

TSettingsScreen::TSettingsScreen(TScreenContext& AContext) : TScreen(u"TabItemSettings"_s, AContext) {}

std::vector<THelpLayerDef> TSettingsScreen::HelpLayers() const
{
    return ReportsHelp::Settings();
}

TAboutScreen::TAboutScreen(TScreenContext& AContext) : TScreen(u"TabItemAbout"_s, AContext) {}

void TAboutScreen::MenuAboutClick()
{
    const TScreen* from = Context().Navigator().ActiveScreen();
    // The server's about data is not part of the program yet.
    if (from && !from->WorksWithoutSession())
        Context().ShowNotAvailable();
    Context().Navigator().SetActivePage(this);
}
