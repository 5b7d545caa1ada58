/*
 * Runs an action picked from the session's action list against the server, either from a browse
 * list's menu or from an item's detail. ObsluhaFromBrowse and ObsluhaFromItemDetail move the
 * action list to the chosen action and, if that action works on records, collect the server keys
 * of the chosen records. SpustAkci then builds the RunExternalAction request and hands it to a
 * request thread. On that thread runStep executes the request and turns error and dialog answers
 * into failures; back on the UI thread actionAnswered opens an editor, a linked list or the start
 * screen. While an action runs, MenuAction is empty and BackupMenuAction holds the list;
 * SpustAkci's failure paths put it back.
 */
#include "actions/ActionSteps.h"
#include "actions/ActionsTexts.h"
#include "actions/TAkce.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowseScreen.h"
#include "browse/TBrowseTable.h"
#include "browse/TTALNListViewBrowse.h"
#include "protocol/KorvexError.h"
#include "protocol/RegionalFormats.h"
#include "protocol/ResultTypes.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

// Keeps a failure from showing an empty text: an empty AMessage gives AFallback.
QString messageOr(const QString& AMessage, const QString& AFallback)
{
    return AMessage.isEmpty() ? AFallback : AMessage;
}

// The server's key of a record of a browse list: its integer "ID".
qint64 recordKey(const TScreenContext& AContext, const TBrowseTable& ATable, int ARecNo)
{
    // A table with no "ID" column or a record number with no row fails the same way as a key that
    // cannot be read.
    const int field = ATable.FindField(u"ID");
    if (field < 0 || ATable.RowOf(ARecNo) < 0)
        throw KorvexError(ActionsTexts::RecordWithoutKey(AContext.LanguageIndex()));
    const FieldValue& value = ATable.Value(ARecNo, field);
    if (const auto* number = std::get_if<qint64>(&value))
        return *number;
    // A double counts only when it is finite, whole and below 9.0e15 in size, where doubles hold
    // every integer exactly, so the cast loses nothing: 42.0 gives 42, while 42.5 or NaN falls
    // through to the failure.
    if (const auto* real = std::get_if<double>(&value);
        real && std::isfinite(*real) && std::trunc(*real) == *real && std::abs(*real) < 9.0e15)
        return qint64(*real);
    if (const auto* text = std::get_if<QString>(&value)) {
        // The text is trimmed first, so " 17 " is read as 17; a text the parser gives no value for
        // falls to the failure below.
        if (const auto parsed = RegionalFormats::ParseWireInteger(text->trimmed().toStdString()))
            return *parsed;
    }
    throw KorvexError(ActionsTexts::RecordWithoutKey(AContext.LanguageIndex()));
}

// Whether the current action of the list works on records ("ParamHe" above 0).
bool worksOnRecords(const ResultTable& AActions)
{
    // Reads the current record, so the caller must have positioned the list with SetRecNo first,
    // as both handlers do.
    return AActions.AsInteger(AActions.FieldByName(u"ParamHe")) > 0;
}

// "RunExternalAction" on the worker thread: the answer the action goes on with, or its failure.
std::shared_ptr<TTarvikResult> runStep(const TScreenContext* AContext, const TSessionCall& ACall,
                                       const KorvexRequest& ARequest)
{
    // Fetched once, before the call, so every failure below can fall back on it.
    const QString unsupported = AContext->Text(u"xLensUnsupportedResultType"_s);
    Progress(*AContext, u"xLensRequestingServer"_s);
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest);
    if (!answer)
        throw KorvexError(unsupported);
    if (answer->IsError)
        throw KorvexError(messageOr(answer->ErrorMessage, unsupported));
    // Only editor, data set and browse answers go on to the UI thread; a dialog becomes a failure
    // carrying its message, and any other type a failure with the generic text.
    switch (answer->DataType) {
    case TTarvikDataType::tdtEditor:
    case TTarvikDataType::tdtDataSet:
    case TTarvikDataType::tdtBrowse:
        return std::shared_ptr<TTarvikResult>(std::move(answer));
    case TTarvikDataType::tdtDialog: {
        auto dialog = ResultAs<TTarvikResultDialog>(answer);
        const QString text = dialog && dialog->Result ? dialog->Result->Msg : QString();
        // The same request once more, without data, tells the server the message has been shown.
        try {
            (void)ACall.Execute(ARequest);
        } catch (const std::exception&) {
            // The user still sees the server's message; the acknowledgement has no answer worth showing.
        }
        // Thrown only after the acknowledgement, so the message reaches the user even when the
        // acknowledgement itself fails.
        throw KorvexError(messageOr(text, unsupported));
    }
    default:
        throw KorvexError(unsupported);
    }
}

// The answer of an action, on the UI thread.
void actionAnswered(TScreenContext& AContext, const std::shared_ptr<TTarvikResult>& AResult)
{
    TSession& session = AContext.Session();
    // Whatever the action shows next starts without the previous linked list.
    session.LinkedBrowseResult.reset();
    const QString unsupported = AContext.Text(u"xLensUnsupportedResultType"_s);
    // Tried as editor, then browse, then data set; anything else throws, which SpustAkci's success
    // callback catches to restore the action list before rethrowing.
    if (auto editor = std::dynamic_pointer_cast<TTarvikResultEditor>(AResult)) {
        TAkce::SetEditor(AContext, editor, true);
        return;
    }
    if (auto browse = std::dynamic_pointer_cast<TTarvikResultBrowse>(AResult)) {
        // Result and request answers show a linked list, relogin returns to the start screen, and
        // any other result type leaves the switch and throws.
        switch (browse->ResultType) {
        case TTarvikResultType::trtResult:
        case TTarvikResultType::trtRequest:
            ActionSteps::ShowLinked(AContext, browse, true);
            return;
        case TTarvikResultType::trtRelogin:
            AContext.Navigator().ShowStartScreen();
            return;
        }
        throw KorvexError(unsupported);
    }
    if (auto dataSet = std::dynamic_pointer_cast<TTarvikResultDataSet>(AResult)) {
        // A data set with at least one record is wrapped as a browse answer so ShowLinked can show
        // it; a missing or empty data set ends the action.
        if (dataSet->Result && dataSet->Result->RecordCount() > 0) {
            auto wrapped = std::make_shared<TTarvikResultBrowse>();
            wrapped->Result->QueryBrowse = dataSet->Result;
            ActionSteps::ShowLinked(AContext, wrapped, false);
        } else {
            ActionSteps::FinishAction(AContext);
        }
        return;
    }
    throw KorvexError(unsupported);
}

} // namespace

void TAkce::ObsluhaFromBrowse(TScreenContext& AContext, const QListWidgetItem* AEntry)
{
    // The drawer is hidden first, even when the entry turns out to be unusable.
    auto* screen = AContext.Navigator().Find<TBrowseScreen>();
    if (screen)
        screen->ActionDrawer()->HideMaster();
    const std::shared_ptr<ResultTable> actions = AContext.Session().MenuAction;
    // The entry's tag is used as the action's record number in MenuAction; no entry gives 0. No
    // list (an action is already running) or an unknown tag ends quietly.
    const int tag = AEntry ? AEntry->data(TListBoxTALNMenu::TagRole).toInt() : 0;
    if (!actions || !actions->SetRecNo(tag))
        return;
    std::vector<qint64> rows;
    try {
        if (worksOnRecords(*actions)) {
            const TTALNListViewBrowse* list = screen ? screen->ListViewBrowse() : nullptr;
            if (list) {
                // The first checked record without a key throws, so the action never runs on part
                // of the selection.
                for (const int recNo : list->CheckedRecNos())
                    rows.push_back(recordKey(AContext, list->MemTable(), recNo));
            }
            // Only actions that work on records need a selection; for others rows stays empty and
            // is sent as such.
            if (rows.empty()) {
                AContext.Requests().ShowError(AContext.Text(u"xNevybraneZaznamy"_s));
                return;
            }
        }
    } catch (const std::exception& failure) {
        AContext.Requests().ShowError(MessageOf(failure));
        return;
    }
    SpustAkci(AContext, tag, std::move(rows));
}

// Same path as ObsluhaFromBrowse for the one record ABrowseRecNo of the browse screen's list; a
// missing list is reported as a record without a key.
void TAkce::ObsluhaFromItemDetail(TScreenContext& AContext, int AActionRecNo, int ABrowseRecNo)
{
    const std::shared_ptr<ResultTable> actions = AContext.Session().MenuAction;
    if (!actions || !actions->SetRecNo(AActionRecNo))
        return;
    std::vector<qint64> rows;
    try {
        if (worksOnRecords(*actions)) {
            const auto* screen = AContext.Navigator().Find<TBrowseScreen>();
            const TTALNListViewBrowse* list = screen ? screen->ListViewBrowse() : nullptr;
            if (!list)
                throw KorvexError(ActionsTexts::RecordWithoutKey(AContext.LanguageIndex()));
            rows.push_back(recordKey(AContext, list->MemTable(), ABrowseRecNo));
        }
    } catch (const std::exception& failure) {
        AContext.Requests().ShowError(MessageOf(failure));
        return;
    }
    SpustAkci(AContext, AActionRecNo, std::move(rows));
}

void TAkce::SpustAkci(TScreenContext& AContext, int AActionRecNo, std::vector<qint64> ASelectedRows)
{
    TSession& session = AContext.Session();
    if (!session.MenuAction)
        return; // an action is running already
    // Taking the list out of MenuAction is what blocks a second start; the reference below stays
    // valid because the backup still holds the table.
    session.BackupMenuAction = session.MenuAction;
    session.MenuAction.reset();
    ResultTable& running = *session.BackupMenuAction;
    KorvexRequest request;
    try {
        // A failure here restores the list and shows the error without starting a thread.
        if (!running.SetRecNo(AActionRecNo))
            throw KorvexError(AContext.Text(u"xLensNepodZiskatAkce"_s));
        // The action's ActionNameID names it to the server, together with the selected keys.
        request = KorvexRequests::RunExternalAction(running.AsString(running.FieldByName(u"ActionNameID")),
                                                    ASelectedRows);
    } catch (const std::exception& failure) {
        session.MenuAction = session.BackupMenuAction;
        AContext.Requests().ShowError(MessageOf(failure));
        return;
    }

    // The callbacks run later and dereference this pointer, so the context must outlive the
    // request.
    TScreenContext* context = &AContext;
    TTarvikRequestThread<std::shared_ptr<TTarvikResult>>::Create(
        [context, call = TSessionCall(session), request] { return runStep(context, call, request); },
        [context](std::shared_ptr<TTarvikResult> result) {
            try {
                actionAnswered(*context, result);
            } catch (...) {
                // The action has ended with the failure (shown by the runner): its list comes back.
                context->Session().MenuAction = context->Session().BackupMenuAction;
                throw;
            }
        },
        [context](const std::exception& failure) {
            // Failures thrown by runStep on the worker end here: shown, then the list is back for
            // a new action.
            context->Requests().ShowError(MessageOf(failure));
            context->Session().MenuAction = context->Session().BackupMenuAction;
        },
        &AContext.Requests());
}
