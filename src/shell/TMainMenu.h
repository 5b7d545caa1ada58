#pragma once

#include "screens/TMainMenuCommands.h"

#include <QObject>

#include <functional>

class QWidget;
class TListBoxTALNMenu;
class TNavigator;
class TScreenContext;
class TSlideDrawer;

// The main menu: the drawer TarvikMenu with the product logo strip and the menu list lbMenuItems. Each time it
// starts to open it offers what the active screen allows; its commands go to the modules that registered them,
// apart from help and the online guide, which belong to the window.
class TMainMenu final : public QObject
{
    Q_OBJECT

public:
    // Builds the drawer over AArea. AShowHelp starts the help of the active screen.
    TMainMenu(QWidget* AArea, TScreenContext& AContext, std::function<void()> AShowHelp);

    [[nodiscard]] TSlideDrawer* Drawer() const { return m_drawer; }
    [[nodiscard]] TListBoxTALNMenu* List() const { return m_list; }

    // Rebuilds the entries for the active screen; runs each time the drawer starts to open.
    void TarvikMenuStartShowing();
    // The address of the online guide.
    [[nodiscard]] static QString GuideUrl();
    // Commands that work on the server session (system parameters, another company, sign-out): without a session
    // hash they only say that nobody is signed in.
    [[nodiscard]] static bool NeedsSession(TMainMenuCommand ACommand);

private:
    void MenuHideClick();
    void runCommand(int ACommand);
    void MenuOnGuideClick();

    TScreenContext& m_context;
    std::function<void()> m_showHelp;
    TSlideDrawer* m_drawer = nullptr;
    TListBoxTALNMenu* m_list = nullptr;
};
