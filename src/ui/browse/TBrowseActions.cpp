/*
 * Loads the browse's actions from the server into the session's MenuAction on the calling thread,
 * and keeps the action buttons of the browse and item detail screens in step with them. The old
 * actions are dropped and the buttons disabled before the request, so any failure leaves both
 * empty. Each failure goes through fail, which hides the loading panel and throws a KorvexError.
 */
#include "browse/BrowseScreens.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseScreen.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The multi-select toggle and the two action buttons serve only a browse that has actions.
void enableActionButtons(const TScreenContext& AContext, bool AEnabled)
{
    // Either screen may be absent. Each one is updated only when the navigator finds it.
    if (auto* browse = AContext.Navigator().Find<TBrowseScreen>()) {
        browse->btnBrowseEdit()->setEnabled(AEnabled);
        browse->btnBrowseMenu()->setEnabled(AEnabled);
    }
    if (auto* detail = AContext.Navigator().Find<TItemDetailScreen>())
        detail->btnItemDetailMenu()->setEnabled(AEnabled);
}

// This never returns, so the code after each check runs only when that check passed.
[[noreturn]] void fail(const TScreenContext& AContext, const QString& AMessage)
{
    AContext.Requests().HideLoading();
    throw KorvexError(AMessage);
}

} // namespace

void TBrowse::GetBrowseActions(TScreenContext& AContext)
{
    TSession& session = AContext.Session();
    session.MenuAction.reset();
    enableActionButtons(AContext, false);
    const QString failed = AContext.Text(u"xLensNepodZiskatAkce"_s);

    std::unique_ptr<TTarvikResult> answer;
    try {
        answer = TSessionCall(session).Execute(KorvexRequests::GetBrowseActions());
    } catch (const std::exception& e) {
        // An exception from the call comes back out as a KorvexError with its text, after the
        // loading panel is hidden.
        fail(AContext, QString::fromUtf8(e.what()));
    }
    if (!answer)
        fail(AContext, failed);
    if (answer->IsError)
        fail(AContext, answer->ErrorMessage.isEmpty() ? failed : answer->ErrorMessage);
    auto dataSet = ResultAs<TTarvikResultDataSet>(answer);
    if (!dataSet || !dataSet->Result)
        fail(AContext, failed);
    // A list the menus cannot read is refused whole: an entry without its key could never be started.
    for (const QString& field : {u"ActionNameID"_s, u"Description"_s, u"ParamHe"_s}) {
        // A negative index means the column is absent, and the message names it, as in "failed
        // (ParamHe)".
        if (dataSet->Result->FindField(field) < 0)
            fail(AContext, u"%1 (%2)"_s.arg(failed, field));
    }
    session.MenuAction = dataSet->Result;
    // An empty action list is stored but leaves the buttons disabled.
    enableActionButtons(AContext, session.MenuAction->RecordCount() > 0);
}
