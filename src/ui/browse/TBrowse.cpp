#include "browse/TBrowse.h"

#include "browse/TBrowseListParts.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "browse/TTransportBrowseScreen.h"
#include "protocol/KorvexError.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/Dialogs.h"
#include "screens/RequestSteps.h"
#include "screens/TAppSettings.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"

#include <QInputDialog>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

// What a browse request brought, for the ending step to act on.
struct TBrowseAnswer
{
    enum class Kind { Browse, Question, Relogin, Editor };
    Kind kind = Kind::Browse;
    std::shared_ptr<TTarvikResultBrowse> browse;
    std::shared_ptr<TTarvikResultEditor> editor;
};

// The browse asked for, kept for the ending step: a record limit prompt repeats it with a preselect.
struct TBrowseAsked
{
    QString id, title, filter, order, preselect;
    int maxPocet = 0;
};

QString unsupported(const TScreenContext* AContext, const QString& AWhat, int AValue)
{
    return u"%1: %2=%3"_s.arg(AContext->Text(u"xLensUnsupportedResultType"_s), AWhat, QString::number(AValue));
}

QString messageOr(const QString& AMessage, const QString& AFallback)
{
    return AMessage.isEmpty() ? AFallback : AMessage;
}

// The answer's result type decides: the browse asked for, a question of the server, or a lost session.
TBrowseAnswer byResultType(const TScreenContext* AContext, std::unique_ptr<TTarvikResultBrowse> ABrowse)
{
    switch (ABrowse->ResultType) {
    case TTarvikResultType::trtResult:
        return {TBrowseAnswer::Kind::Browse, std::move(ABrowse), nullptr};
    case TTarvikResultType::trtRequest:
        return {TBrowseAnswer::Kind::Question, std::move(ABrowse), nullptr};
    case TTarvikResultType::trtRelogin:
        return {TBrowseAnswer::Kind::Relogin, nullptr, nullptr};
    }
    throw KorvexError(unsupported(AContext, u"ResultType"_s, int(ABrowse->ResultType)));
}

// "GetBrowse" or "GetBrowseSpecial" on the worker thread.
TBrowseAnswer getBrowseStep(const TScreenContext* AContext, const TSessionCall& ACall, const KorvexRequest& ARequest,
                            std::optional<ordered_json> AResponse)
{
    const QString noBrowse = AContext->Text(u"xLensNepodZiskatBrowse"_s);
    Progress(*AContext, u"xLensRequestingServer"_s);
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest, std::move(AResponse));
    switch (answer->DataType) {
    case TTarvikDataType::tdtResult:
        throw KorvexError(messageOr(answer->ErrorMessage, noBrowse));
    case TTarvikDataType::tdtEditor: {
        if (answer->IsError)
            throw KorvexError(messageOr(answer->ErrorMessage, noBrowse));
        auto editor = ResultAs<TTarvikResultEditor>(answer);
        if (!editor)
            throw KorvexError(noBrowse);
        return {TBrowseAnswer::Kind::Editor, nullptr, std::shared_ptr<TTarvikResultEditor>(std::move(editor))};
    }
    case TTarvikDataType::tdtDialog: {
        auto dialog = ResultAs<TTarvikResultDialog>(answer);
        const QString text = dialog && dialog->Result ? dialog->Result->Msg : QString();
        throw KorvexError(messageOr(text, messageOr(dialog ? dialog->ErrorMessage : QString(), noBrowse)));
    }
    case TTarvikDataType::tdtBrowse:
        break;
    default:
        throw KorvexError(unsupported(AContext, u"ResultDataType"_s, int(answer->DataType)));
    }
    Progress(*AContext, u"xLensProcessingData"_s);
    auto browse = ResultAs<TTarvikResultBrowse>(answer);
    if (!browse)
        throw KorvexError(noBrowse);
    if (browse->IsError)
        throw KorvexError(messageOr(browse->ErrorMessage, noBrowse));
    // A browse without its payload says nothing about the records; the record limit needs at least their count.
    if (!browse->Result && browse->ResultType != TTarvikResultType::trtRelogin)
        throw KorvexError(noBrowse);
    return byResultType(AContext, std::move(browse));
}

// "RefreshBrowse", on the worker thread or, nested, on the calling one.
TBrowseAnswer refreshBrowseStep(const TScreenContext* AContext, const TSessionCall& ACall, const QString& AOrder)
{
    const QString noBrowse = AContext->Text(u"xLensNepodZiskatBrowse"_s);
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(KorvexRequests::RefreshBrowse(AOrder));
    auto browse = ResultAs<TTarvikResultBrowse>(answer);
    if (!browse)
        throw KorvexError(answer && answer->IsError ? messageOr(answer->ErrorMessage, noBrowse) : noBrowse);
    if (browse->IsError)
        throw KorvexError(messageOr(browse->ErrorMessage, noBrowse));
    if (!browse->Result && browse->ResultType != TTarvikResultType::trtRelogin)
        throw KorvexError(noBrowse);
    return byResultType(AContext, std::move(browse));
}

// The prompt's text with its "%d" places filled in order.
QString fillNumbers(QString AText, std::initializer_list<int> ANumbers)
{
    qsizetype from = 0;
    for (int number : ANumbers) {
        const qsizetype at = AText.indexOf(u"%d"_s, from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        AText.replace(at, 2, digits);
        from = at + digits.size();
    }
    return AText;
}

// More records match than the limit allows: the user narrows them with a keyword, or gives up. The loading panel
// stays up meanwhile, so nothing else starts while the prompt is open.
void askPreselect(TScreenContext& AContext, const TBrowseAsked& AAsked, int ARecordCount)
{
    TScreenContext* context = &AContext;
    const QString prompt = fillNumbers(AContext.Text(u"xLensTooManyRecordsText"_s), {AAsked.maxPocet, ARecordCount});
    const auto answered = [context, AAsked](bool AAccepted, const QString& AText) {
        if (AAccepted) {
            TBrowse::GetBrowse(*context, AAsked.id, AAsked.title, AAsked.filter, AAsked.order, AText);
            return;
        }
        context->Requests().HideLoading();
        context->Requests().ShowError(TBrowse::PreselectDeclined);
    };
    QInputDialog* dialog = Dialogs::AskText(AContext, AContext.Text(u"xLensTooManyRecordsTitle"_s), prompt,
                                            TBrowse::PreselectPromptName, answered);
    // The long prompt wraps within a phone-sized window rather than widening the dialog beyond it.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->setWordWrap(true);
    dialog->setFixedWidth(std::clamp(AContext.Window().width() - 40, 240, 440));
    dialog->adjustSize();
}

// The server's question arrived: it waits on the transport screen for the user's pick.
void questionArrived(TScreenContext& AContext, std::shared_ptr<TTarvikResultBrowse> AQuestion)
{
    TSession& session = AContext.Session();
    session.PendingTransport.Browse = std::move(AQuestion);
    session.PendingTransport.Repeat = nullptr; // the browse workflow repeats its own requests
    session.PendingResponse.reset();
    TBrowse::ShowTransportBrowse(AContext);
    AContext.Requests().HideLoading();
}

// A browse arrived: shown on the browse screen, or, when it came without its records, the preselect prompt. A new
// browse brings its own actions; a refreshed one keeps those it has.
void browseArrived(TScreenContext& AContext, std::shared_ptr<TTarvikResultBrowse> ABrowse, const TBrowseAsked& AAsked,
                   bool ANewBrowse)
{
    TSession& session = AContext.Session();
    session.PendingTransport.Browse.reset();
    session.PendingTransport.Repeat = nullptr;
    session.PendingResponse.reset();
    const std::shared_ptr<ResultTable> records = ABrowse->Result->QueryBrowse;
    if (!records) {
        askPreselect(AContext, AAsked, ABrowse->Result->RecordCount);
        return;
    }
    session.BrowseResult = ABrowse;
    if (ANewBrowse) {
        // The actions of the previous browse do not apply to this one; the actions area loads the new ones.
        session.MenuAction.reset();
        if (session.BrowseHandOvers.GetBrowseActions)
            session.BrowseHandOvers.GetBrowseActions();
    }
    AContext.Requests().SetLoadingDetail(AContext.Text(u"xLensShowingData"_s));
    auto* screen = AContext.Navigator().Find<TBrowseScreen>();
    TBrowse::SetBrowse(AContext, records, screen, screen->CreateListViewBrowse(), AAsked.preselect, AAsked.title);
    AContext.Requests().HideLoading();
}

void answerArrived(TScreenContext& AContext, TBrowseAnswer AAnswer, const TBrowseAsked& AAsked, bool ANewBrowse)
{
    TSession& session = AContext.Session();
    switch (AAnswer.kind) {
    case TBrowseAnswer::Kind::Question:
        questionArrived(AContext, std::move(AAnswer.browse));
        return;
    case TBrowseAnswer::Kind::Relogin:
        AContext.Navigator().ShowStartScreen();
        AContext.Requests().HideLoading();
        return;
    case TBrowseAnswer::Kind::Editor:
        session.PendingResponse.reset();
        if (session.BrowseHandOvers.SetEditor)
            session.BrowseHandOvers.SetEditor(std::move(AAnswer.editor));
        else
            AContext.ShowNotAvailable(); // the parameter editor is not part of the program yet
        AContext.Requests().HideLoading();
        return;
    case TBrowseAnswer::Kind::Browse:
        browseArrived(AContext, std::move(AAnswer.browse), AAsked, ANewBrowse);
        return;
    }
}

} // namespace

void TBrowse::GetBrowse(TScreenContext& AContext, const QString& ABrowseID, const QString& ABrowseName,
                        const QString& AIDFilter, const QString& AOrder, const QString& APreselect)
{
    if (auto* screen = AContext.Navigator().Find<TBrowseScreen>())
        screen->ClearBrowse();
    TSession& session = AContext.Session();
    // A row picked for another request (another browse, a graph) is no answer to this one.
    const QString& askedBy = session.PendingTransport.Kind;
    const bool repeat = (askedBy == u"Browse"_s || askedBy == u"BrowseSpecial"_s) && ABrowseID == session.BrowseID
                        && AIDFilter == session.BrowseFilterID;
    if (!repeat)
        session.PendingResponse.reset();
    session.BrowseID = ABrowseID;
    session.BrowseTitle = ABrowseName;
    session.BrowseFilterID = AIDFilter;
    const bool special = !AIDFilter.isEmpty();
    session.PendingTransport.Kind = special ? u"BrowseSpecial"_s : u"Browse"_s;
    if (special) {
        session.PendingTransport.Browse.reset();
        session.PendingTransport.Repeat = nullptr;
    }
    if (ABrowseID.isEmpty() && AIDFilter.isEmpty())
        return;

    const TBrowseAsked asked{ABrowseID, ABrowseName, AIDFilter, AOrder, APreselect, session.BrowseLimit};
    KorvexRequest request;
    if (session.PendingResponse) {
        // The answer to the server's question goes instead of the parameters.
        request.method = special ? u"GetBrowseSpecial"_s : u"GetBrowse"_s;
    } else {
        KorvexRequests::BrowseQuery query;
        query.special = special;
        query.idFilter = AIDFilter;
        query.browseName = ABrowseID;
        query.orderBy = AOrder;
        query.maxPocet = asked.maxPocet;
        query.where = APreselect;
        request = KorvexRequests::GetBrowse(query);
    }
    TScreenContext* context = &AContext;
    TTarvikRequestThread<TBrowseAnswer>::Create(
        [context, call = TSessionCall(session), request, response = session.PendingResponse] {
            return getBrowseStep(context, call, request, response);
        },
        [context, asked](TBrowseAnswer answer) { answerArrived(*context, std::move(answer), asked, true); },
        [context](const std::exception& failure) { context->Requests().ShowError(MessageOf(failure)); },
        &AContext.Requests(), true);
}

void TBrowse::RefreshBrowse(TScreenContext& AContext, const QString& ABrowseName, const QString& AOrder,
                            bool IsNested)
{
    const TSession& session = AContext.Session();
    const TBrowseAsked asked{session.BrowseID, ABrowseName, session.BrowseFilterID, AOrder, QString(),
                             session.BrowseLimit};
    TScreenContext* context = &AContext;
    if (IsNested) {
        answerArrived(AContext, refreshBrowseStep(context, TSessionCall(session), AOrder), asked, false);
        return;
    }
    TTarvikRequestThread<TBrowseAnswer>::Create(
        [context, call = TSessionCall(session), AOrder] { return refreshBrowseStep(context, call, AOrder); },
        [context, asked](TBrowseAnswer answer) { answerArrived(*context, std::move(answer), asked, false); },
        [context](const std::exception& failure) { context->Requests().ShowError(MessageOf(failure)); },
        &AContext.Requests());
}

void TBrowse::SetBrowse(TScreenContext& AContext, std::shared_ptr<const ResultTable> ADataSet, TScreen* ATabItem,
                        TTALNListViewBrowse* AListView, const QString& APreSelectText, const QString& ALabelBrowseText)
{
    // The second choice of the column-width setting lets a column be narrower than its caption.
    AListView->SetBrIncludeColsHeaderWidth(AContext.Settings().ColumnWidth() != 1);
    AListView->ResetZOOM();
    if (QWidget* container = AListView->parentWidget())
        container->setEnabled(true); // the list takes no input before its first browse
    AContext.Navigator().SetActivePage(ATabItem);
    const int records = ADataSet ? ADataSet->RecordCount() : 0;
    AListView->SetDataSet(std::move(ADataSet), ALabelBrowseText, APreSelectText);
    AListView->Parts().Rows->setFocus(); // the arrow keys move through the rows at once
    AContext.Session().LoginBrowse = u"%1 (%2)"_s.arg(ALabelBrowseText, QString::number(records));
    AContext.Navigator().RefreshHeader();
}

void TBrowse::ShowTransportBrowse(TScreenContext& AContext)
{
    TSession& session = AContext.Session();
    const std::shared_ptr<TTarvikResultBrowse> question = session.PendingTransport.Browse;
    if (!question)
        return;
    const std::shared_ptr<ResultTable> rows = question->Result ? question->Result->QueryBrowse : nullptr;
    if (!rows || rows->RecordCount() == 0) {
        // Nothing to pick from: the screen could never be left, so the question is dropped and reported.
        session.PendingTransport = {};
        AContext.Requests().ShowError(AContext.Text(u"xLensNepodZiskatBrowse"_s));
        return;
    }
    auto* screen = AContext.Navigator().Find<TTransportBrowseScreen>();
    SetBrowse(AContext, rows, screen, screen->ListViewTransportBrowse(), QString(), question->Result->BrowseName);
}

void TBrowse::GetTransportBrowseData(TScreenContext& AContext, int ARecNo)
{
    TSession& session = AContext.Session();
    const TPendingTransport transport = session.PendingTransport;
    if (!transport.Browse)
        return;
    try {
        session.PendingResponse = transport.Browse->GetRow(ARecNo);
    } catch (const std::exception& e) {
        AContext.Requests().ShowError(QString::fromUtf8(e.what()));
        return;
    }
    if (transport.Kind == u"Browse"_s || transport.Kind == u"BrowseSpecial"_s)
        GetBrowse(AContext, session.BrowseID, session.BrowseTitle, session.BrowseFilterID);
    else if (transport.Repeat)
        transport.Repeat();
    else
        AContext.ShowNotAvailable(); // the request that asked belongs to a part of the program not built yet
}

void TBrowse::btnBrowseReloadClick(TScreenContext& AContext)
{
    const TSession& session = AContext.Session();
    if (!session.BrowseResult || !session.BrowseResult->Result)
        return;
    const QString& name = session.BrowseResult->Result->BrowseName;
    RefreshBrowse(AContext, name.isEmpty() ? session.BrowseTitle : name, session.strProOrder, false);
}
