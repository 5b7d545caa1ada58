#pragma once

#include "screens/TScreen.h"

#include <QList>

class QWidget;

// Opens screens and walks back: the window's page control and its screen history, as the screens see them.
class TNavigator
{
public:
    virtual ~TNavigator() = default;

    // Adds a screen as a page of the window; modules call it once per screen when they are installed.
    virtual void AddScreen(TScreen* AScreen) = 0;
    [[nodiscard]] virtual const QList<TScreen*>& Screens() const = 0;
    [[nodiscard]] virtual TScreen* ActiveScreen() const = 0;
    // Makes a page the active screen; the change handler runs when the page changes (not when it is already active).
    virtual void SetActivePage(QWidget* APage) = 0;
    // The screen history: every activation pushes the new page, so its top is normally the active page. Some
    // workflows pop or peek it directly.
    [[nodiscard]] virtual QList<QWidget*>& Stack() = 0;
    // The Back rule: the active screen's own Back first, then the history.
    virtual void Backtrack() = 0;
    // Rebuilds the header text from the profile, datascope and browse names.
    virtual void RefreshHeader() = 0;
    // Scrolls the active screen's form back to the top (the profile editor's first page, the parameter editor).
    virtual void RestorePosition() = 0;

    // The screen the program starts on (the profile list), or null.
    [[nodiscard]] TScreen* StartScreen() const
    {
        for (TScreen* screen : Screens()) {
            if (screen->IsStartScreen())
                return screen;
        }
        return nullptr;
    }
    // Back to the start screen, the session left as it is: where a lost session sends the user.
    void ShowStartScreen() { SetActivePage(StartScreen()); }

    // The installed screen of class T, or null.
    template <typename T>
    [[nodiscard]] T* Find() const
    {
        for (TScreen* screen : Screens()) {
            if (auto* found = qobject_cast<T*>(screen))
                return found;
        }
        return nullptr;
    }

protected:
    TNavigator() = default;
    TNavigator(const TNavigator&) = default;
    TNavigator& operator=(const TNavigator&) = default;
};
