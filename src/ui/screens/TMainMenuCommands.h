#pragma once

#include <functional>
#include <map>

// The commands of the main menu that belong to a screen module rather than to the window: the module that owns a
// command registers what it does when its screens are installed; the window's menu runs it.
enum class TMainMenuCommand {
    EditProfiles,
    ProfileEdit,
    ProfileDelete,
    ProfileUp,
    ProfileDown,
    SystemSettings,
    AppSettings,
    ChangeDatabase,
    Logout,
    About,
};

class TMainMenuCommands final
{
public:
    void Register(TMainMenuCommand ACommand, std::function<void()> AHandler) { m_handlers[ACommand] = std::move(AHandler); }
    // Runs the command; false when no module registered it.
    bool Run(TMainMenuCommand ACommand) const
    {
        const auto found = m_handlers.find(ACommand);
        if (found == m_handlers.end() || !found->second)
            return false;
        found->second();
        return true;
    }

private:
    std::map<TMainMenuCommand, std::function<void()>> m_handlers;
};
