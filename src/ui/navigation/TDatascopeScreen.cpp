/*
 * A tile screen that shows the datascope list and tree levels, handing each tile tap and each Back
 * to TDatascope so that both follow the session's tree state.
 */
#include "navigation/TDatascopeScreen.h"

#include "navigation/NavigationHelp.h"
#include "navigation/TDatascope.h"
#include "session/TSession.h"
#include "tiles/TTileList.h"

using namespace Qt::StringLiterals;

TDatascopeScreen::TDatascopeScreen(TScreenContext& AContext)
    : TTileScreen(u"TabItemDatascope"_s, u"Datascope"_s, u"lbDatascope"_s, AContext)
{
    // Taps are forwarded by row; DatascopeItemClick checks the row against the model.
    connect(&Tiles(), &TTileList::itemClick, this,
            [this](int row) { TDatascope::DatascopeItemClick(Context(), row); });
}

TBackStep TDatascopeScreen::Back(QWidget*)
{
    // Stay when LevelUp moved within the tree or back to the list; Leave when no tree was open.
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
