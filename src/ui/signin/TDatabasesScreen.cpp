/*
 * The database tile screen: a tap opens that database through TLogin, Back follows the rule for
 * the screen above the profile list, and the menu gets only the sign-out item.
 */
#include "signin/TDatabasesScreen.h"

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "signin/SignInHelp.h"
#include "signin/TLogin.h"
#include "tiles/TTileList.h"

using namespace Qt::StringLiterals;

TDatabasesScreen::TDatabasesScreen(TScreenContext& AContext)
    : TTileScreen(u"TabItemDatabases"_s, u"Databases"_s, u"lbDatabases"_s, AContext)
{
    connect(&Tiles(), &TTileList::itemClick, this, [this](int row) { TLogin::lbDatabasesItemClick(Context(), row); });
}

void TDatabasesScreen::AddMenuItems(TTALNMenuItemSet& AItems) const
{
    // Adds to the caller's set; nothing here removes items that are already in it.
    AItems.insert(TTALNMenuItems::miLogout);
}

TBackStep TDatabasesScreen::Back(QWidget* APrevious)
{
    return TLogin::BackAboveProfiles(Context(), APrevious);
}

void TDatabasesScreen::ForgetHeaderNames(TSession& ASession) const
{
    // Clears the same three session names as TAgendasScreen does.
    ASession.LoginAgenda.clear();
    ASession.LoginDatascope.clear();
    ASession.LoginBrowse.clear();
}

std::vector<THelpLayerDef> TDatabasesScreen::HelpLayers() const
{
    return SignInHelp::Databases();
}
