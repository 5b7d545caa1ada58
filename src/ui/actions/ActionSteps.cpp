#include "actions/ActionSteps.h"

#include "browse/TBrowse.h"
#include "browse/TBrowseLinkedScreen.h"
#include "browse/TBrowseScreen.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"

using namespace Qt::StringLiterals;

namespace ActionSteps {

QString RunningAction(const TScreenContext& AContext, const QString& AField)
{
    const std::shared_ptr<ResultTable>& actions = AContext.Session().BackupMenuAction;
    if (!actions || actions->RecordCount() == 0)
        return QString();
    const int field = actions->FindField(AField);
    return field < 0 ? QString() : actions->AsString(field);
}

void ShowLinked(TScreenContext& AContext, std::shared_ptr<TTarvikResultBrowse> ABrowse, bool AFollowUp)
{
    if (!ABrowse || !ABrowse->Result || !ABrowse->Result->QueryBrowse)
        throw KorvexError(AContext.Text(u"xLensNepodZiskatBrowse"_s));
    TSession& session = AContext.Session();
    session.LinkedBrowseResult = ABrowse;
    if (AFollowUp) {
        AContext.Requests().SetLoadingDetail(AContext.Text(u"xLensRequestingServer"_s));
        try {
            // The server expects this request after a browse it produced; what it answers is of no use here.
            (void)TSessionCall(session).Execute(KorvexRequest{u"GetBrowse"_s, ordered_json::object()},
                                                ordered_json::array());
        } catch (const std::exception&) {
            // Not read either way: the linked browse is shown all the same.
        }
    }
    AContext.Requests().SetLoadingDetail(AContext.Text(u"xLensShowingData"_s));
    auto* screen = AContext.Navigator().Find<TBrowseLinkedScreen>();
    TBrowse::SetBrowse(AContext, ABrowse->Result->QueryBrowse, screen, screen->CreateListViewBrowseLinked(),
                       QString(), RunningAction(AContext, u"Description"_s));
}

void FinishAction(TScreenContext& AContext)
{
    TSession& session = AContext.Session();
    session.MenuAction = session.BackupMenuAction;
    if (!session.BrowseResult || !session.BrowseResult->Result)
        return;
    const QString& name = session.BrowseResult->Result->BrowseName;
    TBrowse::RefreshBrowse(AContext, name.isEmpty() ? session.BrowseTitle : name, session.strProOrder, true);
    // The refreshed browse is on screen; whatever lay above its entry (the record detail, the form) is done
    // with.
    TNavigator& navigator = AContext.Navigator();
    auto* browse = navigator.Find<TBrowseScreen>();
    QList<QWidget*>& stack = navigator.Stack();
    if (navigator.ActiveScreen() != browse || stack.size() < 2)
        return;
    const qsizetype earlier = stack.lastIndexOf(browse, stack.size() - 2);
    if (earlier >= 0)
        stack.resize(earlier + 1);
}

void ShowTopOfHistory(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    QList<QWidget*>& stack = navigator.Stack();
    if (stack.isEmpty())
        return;
    QWidget* const target = stack.takeLast();
    if (target == navigator.ActiveScreen())
        stack.push_back(target); // nothing changes, so no activation pushes it back
    else
        navigator.SetActivePage(target); // its activation puts it back on the history
}

} // namespace ActionSteps
