/*
 * Installs the parameter editor screen and connects the action code to the browse screens. It adds
 * the editor to the navigator and fills the session's browse hand-overs, so browse code can fetch
 * actions and open an editor. It also sets the action-click handlers of the browse and item-detail
 * screens when the navigator finds them.
 */
#include "actions/ActionsScreens.h"

#include "actions/TAkce.h"
#include "actions/TEditorScreen.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseScreen.h"
#include "runner/RequestHost.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

void InstallActionsScreens(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    navigator.AddScreen(new TEditorScreen(AContext));
    // Every handler below keeps this pointer and uses the context whenever it is called later.
    TScreenContext* context = &AContext;

    TBrowseHandOvers& handOvers = AContext.Session().BrowseHandOvers;
    handOvers.GetBrowseActions = [context] {
        try {
            TBrowse::GetBrowseActions(*context);
        } catch (const std::exception& failure) {
            // The browse is shown all the same, only without actions.
            context->Requests().ShowError(RequestSteps::MessageOf(failure));
        }
    };
    // Opens the editor that the browse code hands over, passing false as the third argument.
    handOvers.SetEditor = [context](std::shared_ptr<TTarvikResultEditor> AEditor) {
        TAkce::SetEditor(*context, AEditor, false);
    };

    // BrowseMenuOnActionClick: the action on the checked rows.
    if (auto* browse = navigator.Find<TBrowseScreen>()) {
        browse->ActionList()->handlers().OnActionClick = [context](QListWidgetItem* AEntry) {
            TAkce::ObsluhaFromBrowse(*context, AEntry);
        };
    }
    // DetailMenuOnActionClick: the action on the record whose detail is open.
    if (auto* detail = navigator.Find<TItemDetailScreen>()) {
        detail->ActionList()->handlers().OnActionClick = [context, detail](QListWidgetItem* AEntry) {
            // The action drawer closes before the action runs.
            detail->ActionDrawer()->HideMaster();
            // The entry's tag role holds the action number; the record is the current list-view
            // record whose detail is open.
            TAkce::ObsluhaFromItemDetail(*context, AEntry->data(TListBoxTALNMenu::TagRole).toInt(),
                                         context->Session().CurrentListViewItemRecNo);
        };
    }
}
