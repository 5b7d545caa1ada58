#include "actions/ActionsScreens.h"

#include "actions/ActionsHelp.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

void InstallActionsScreens(TScreenContext& AContext)
{
    AContext.Navigator().AddScreen(new TEditorScreen(AContext));
}

TEditorScreen::TEditorScreen(TScreenContext& AContext) : TScreen(u"TabItemEditor"_s, AContext) {}

void TEditorScreen::AddMenuItems(TTALNMenuItemSet&) const {}

TBackStep TEditorScreen::Back(QWidget*)
{
    Context().Session().MenuAction = Context().Session().BackupMenuAction;
    // The cancel answer to the server is not part of the program yet.
    Context().ShowNotAvailable();
    return TBackStep::Stay;
}

void TEditorScreen::RestorePosition()
{
    for (QScrollArea* box : findChildren<QScrollArea*>())
        box->verticalScrollBar()->setValue(0);
}

std::vector<THelpLayerDef> TEditorScreen::HelpLayers() const
{
    return ActionsHelp::Editor();
}
