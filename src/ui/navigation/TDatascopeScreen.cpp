#include "navigation/TDatascopeScreen.h"

#include "navigation/NavigationHelp.h"
#include "navigation/TDatascope.h"
#include "session/TSession.h"

using namespace Qt::StringLiterals;

TDatascopeScreen::TDatascopeScreen(TScreenContext& AContext)
    : TTileScreen(u"TabItemDatascope"_s, u"Datascope"_s, u"lbDatascope"_s, AContext)
{
}

TBackStep TDatascopeScreen::Back(QWidget*)
{
    return TDatascope::LevelUp(Context()) ? TBackStep::Stay : TBackStep::Leave;
}

void TDatascopeScreen::ForgetHeaderNames(TSession& ASession) const
{
    ASession.LoginDatascope.clear();
    ASession.LoginBrowse.clear();
}

std::vector<THelpLayerDef> TDatascopeScreen::HelpLayers() const
{
    return NavigationHelp::Datascope();
}
