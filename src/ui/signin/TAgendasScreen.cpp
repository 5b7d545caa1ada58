/*
 * The agenda tile screen: a tap on a tile goes to TLogin, Back follows TLogin's rule for the
 * screen above the profile list, and the help comes from SignInHelp.
 */
#include "signin/TAgendasScreen.h"

#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "signin/SignInHelp.h"
#include "signin/TLogin.h"
#include "tiles/TTileList.h"

using namespace Qt::StringLiterals;

TAgendasScreen::TAgendasScreen(TScreenContext& AContext)
    : TTileScreen(u"TabItemAgendas"_s, u"Agendas"_s, u"lbAgendas"_s, AContext)
{
    connect(&Tiles(), &TTileList::itemClick, this, [this](int row) { TLogin::lbAgendasItemClick(Context(), row); });
}

TBackStep TAgendasScreen::Back(QWidget* APrevious)
{
    return TLogin::BackAboveProfiles(Context(), APrevious);
}

void TAgendasScreen::ForgetHeaderNames(TSession& ASession) const
{
    // Clears the agenda, datascope and browse names the session keeps for the header.
    ASession.LoginAgenda.clear();
    ASession.LoginDatascope.clear();
    ASession.LoginBrowse.clear();
}

std::vector<THelpLayerDef> TAgendasScreen::HelpLayers() const
{
    return SignInHelp::Agendas();
}
