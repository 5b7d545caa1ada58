/*
 * Signs out of the server and moves between the sign-in screens. Logout asks first, shows the
 * profile list at once, and then sends Logout on a worker thread. Only a successful answer leads
 * to signedOut, which forgets the server session, drops the datascope tree and goes back to the
 * built-in texts. The menu handlers and BackAboveProfiles decide when signing out or changing the
 * database is offered.
 */
#include "signin/TLogin.h"

#include "navigation/TDatascope.h"
#include "protocol/KorvexError.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/Dialogs.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "signin/TDatabasesScreen.h"
#include "signin/TProfilesScreen.h"

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

// "Logout" on the worker thread: the server's answer, which nothing needs beyond its success.
bool logoutStep(const TScreenContext* context, const TSessionCall& call)
{
    std::unique_ptr<TTarvikResult> answer = call.Execute(KorvexRequests::Logout());
    // Boolean and plain result answers are accepted; any other type fails with a fixed text.
    if (answer->DataType != TTarvikDataType::tdtBoolean && answer->DataType != TTarvikDataType::tdtResult)
        throw KorvexError(context->Text(u"xLensNepodOdhlasit"_s));
    if (answer->IsError)
        throw KorvexError(answer->ErrorMessage);
    auto value = ResultAs<TTarvikResultBoolean>(answer);
    // Returns true only for a boolean true. The success handler ignores the value, so a false
    // answer still leads to signedOut.
    return value && value->Result;
}

void signedOut(TScreenContext& context)
{
    context.Session().ForgetServerSession();
    TDatascope::DropDatascopeTree(context);
    context.RefreshTexty(true, context.LanguageIndex()); // back to the built-in texts
    TLogin::PseudoLogout(context);
}

} // namespace

void TLogin::PseudoLogout(TScreenContext& AContext)
{
    AContext.Navigator().SetActivePage(AContext.Navigator().Find<TProfilesScreen>());
}

void TLogin::Logout(TScreenContext& AContext)
{
    TScreenContext* context = &AContext;
    Dialogs::Ask(AContext, AContext.Text(u"xLensOdhlasitQ"_s), LogoutQuestionName, [context](bool yes) {
        if (!yes)
            return;
        // The profiles appear before the request is sent, so the screen does not wait for the
        // server.
        PseudoLogout(*context);
        TTarvikRequestThread<bool>::Create(
            [context, call = TSessionCall(context->Session())] { return logoutStep(context, call); },
            [context](bool) { signedOut(*context); },
            [context](const std::exception& failure) {
                // On failure the session is not forgotten, so its server state stays as it was.
                PseudoLogout(*context);
                context->Requests().ShowError(MessageOf(failure));
            },
            &context->Requests());
    });
}

void TLogin::MenuLogoutClick(TScreenContext& AContext)
{
    const TScreen* active = AContext.Navigator().ActiveScreen();
    const bool onProfiles = active && active == AContext.Navigator().Find<TProfilesScreen>();
    // Signing out is offered only away from the profile list and while the session has a hash;
    // otherwise the user gets a message instead.
    if (!onProfiles && !AContext.Session().SessionHash.isEmpty())
        Logout(AContext);
    else
        AContext.ShowMessage(AContext.Text(u"xLensLogoutUnavailable"_s), u"MessageLogoutUnavailable"_s);
}

void TLogin::MenuChangeDatabaseClick(TScreenContext& AContext)
{
    if (!AContext.Session().LoginDatabase.isEmpty())
        return; // the profile is bound to one database
    TNavigator& navigator = AContext.Navigator();
    // The history is reset to just the profile list, so Back from the database list lands straight
    // above the profiles and signs out through BackAboveProfiles.
    navigator.Stack().clear();
    navigator.Stack().push_back(navigator.Find<TProfilesScreen>());
    TDatascope::DropDatascopeTree(AContext);
    navigator.SetActivePage(navigator.Find<TDatabasesScreen>());
}

TBackStep TLogin::BackAboveProfiles(TScreenContext& AContext, QWidget* APrevious)
{
    if (!APrevious || APrevious != AContext.Navigator().Find<TProfilesScreen>())
        return TBackStep::Leave;
    // Stay keeps the navigator where it is, because Logout shows the profiles itself once the user
    // answers Yes.
    Logout(AContext);
    return TBackStep::Stay;
}
