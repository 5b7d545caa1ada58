#pragma once

#include "help/HelpLayerDef.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QWidget>

#include <vector>

class TScreenContext;
class TSession;

// What Back did on a screen: stayed on it (the screen acted on Back itself), or leaves it through the history.
enum class TBackStep { Stay, Leave };

// One screen of the window, a page of its page control, built by the module of its area. What only this screen
// knows lives here: the main-menu entries it offers, its help layers, its own Back behaviour and refusals, the
// header names it forgets when Back returns to it. The window asks the active screen; it compares no pages.
class TScreen : public QWidget
{
    Q_OBJECT

public:
    // APageName is the page's object name (TabItemProfiles...), by which tests and the help find it.
    TScreen(const QString& APageName, TScreenContext& AContext);

    [[nodiscard]] TScreenContext& Context() const { return m_context; }

    // The start screen shows no Back button and no header text.
    [[nodiscard]] virtual bool IsStartScreen() const { return false; }
    // A screen that belongs to no server session: commands that ask the server for something stay silent there.
    [[nodiscard]] virtual bool WorksWithoutSession() const { return false; }
    // The interface language may be changed while this screen is the one the settings are opened from.
    [[nodiscard]] virtual bool AllowsLanguageChange() const { return false; }
    // Adds the main-menu entries this screen offers beyond the default and help entries; by default the commands
    // of a signed-in session (system parameters, another company, sign-out).
    virtual void AddMenuItems(TTALNMenuItemSet& AItems) const;
    // Back on this screen. APrevious is the history entry below the top (null when the history holds one entry).
    // A screen that leaves may first undo what it holds (a selection, an action list).
    virtual TBackStep Back(QWidget* APrevious);
    // Header names that no longer apply once Back has returned to this screen.
    virtual void ForgetHeaderNames(TSession& ASession) const;
    // Scrolls the screen's form back to the top.
    virtual void RestorePosition() {}
    // The help layers laid over this screen.
    [[nodiscard]] virtual std::vector<THelpLayerDef> HelpLayers() const { return {}; }
    // Runs once the window is complete: settings applied, help installed. A screen that loads something at start
    // (the profile list) does it here.
    virtual void Start() {}

protected:
    // Takes the texts of the interface language; runs whenever they change.
    virtual void RefreshTexts() {}

private:
    TScreenContext& m_context;
};
