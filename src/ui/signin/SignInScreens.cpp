/*
 * Builds the sign-in screens, links the profile list and its editor to each other, hands all four
 * screens to the navigator and binds the main-menu commands to the code that carries them out.
 */
#include "signin/SignInScreens.h"

#include "screens/TScreenContext.h"
#include "signin/TAgendasScreen.h"
#include "signin/TDatabasesScreen.h"
#include "signin/TLogin.h"
#include "signin/TProfileScreen.h"
#include "signin/TProfilesScreen.h"

void InstallSignInScreens(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    auto* profiles = new TProfilesScreen(AContext);
    // The editor takes the list and the list takes the editor, so the list is created first and is
    // given the editor afterwards.
    auto* profile = new TProfileScreen(AContext, *profiles);
    profiles->SetEditor(profile);
    navigator.AddScreen(profiles);
    navigator.AddScreen(profile);
    navigator.AddScreen(new TDatabasesScreen(AContext));
    navigator.AddScreen(new TAgendasScreen(AContext));

    TMainMenuCommands& commands = AContext.Commands();
    // These commands call through the raw profiles pointer, and the last two through a reference
    // to AContext, so both must live as long as the registered commands.
    commands.Register(TMainMenuCommand::EditProfiles, [profiles] { profiles->EditProfiles(); });
    commands.Register(TMainMenuCommand::ProfileEdit, [profiles] { profiles->OnMenuEditProfileClick(); });
    commands.Register(TMainMenuCommand::ProfileDelete, [profiles] { profiles->OnMenuDeleteProfileClick(); });
    commands.Register(TMainMenuCommand::ProfileUp, [profiles] { profiles->OnMenuUpClick(); });
    commands.Register(TMainMenuCommand::ProfileDown, [profiles] { profiles->OnMenuDownClick(); });
    commands.Register(TMainMenuCommand::ChangeDatabase, [&AContext] { TLogin::MenuChangeDatabaseClick(AContext); });
    commands.Register(TMainMenuCommand::Logout, [&AContext] { TLogin::MenuLogoutClick(AContext); });
}
