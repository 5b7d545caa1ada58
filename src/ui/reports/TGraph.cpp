/*
 * Fetches a graph picture drawn by the server. GetGraph sizes it from the graph screen's viewer,
 * runs the request on a worker thread and hands the result to answerArrived on the GUI side. On
 * the worker, getGraphStep turns the answer into a TGraphAnswer holding a decoded picture, a
 * server question or a lost-session flag; any other answer throws a KorvexError with the server's
 * message or the generic graph text. A question is parked in the session's PendingTransport under
 * the kind "Graph" with a retry, and the next GetGraph sends the row picked for it from
 * PendingResponse.
 */
#include "reports/TGraph.h"

#include "browse/TBrowse.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "reports/ServerPicture.h"
#include "reports/TGraphScreen.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What a graph request brought: the picture, or a question of the server, or a lost session.
struct TGraphAnswer
{
    QImage picture;
    std::shared_ptr<TTarvikResultBrowse> question;
    bool relogin = false;
};

QString messageOr(const QString& AMessage, const QString& AFallback)
{
    return AMessage.isEmpty() ? AFallback : AMessage;
}

// "GetGraph" on the worker thread.
TGraphAnswer getGraphStep(const TSessionCall& ACall, const KorvexRequest& ARequest,
                          std::optional<ordered_json> AResponse, const QString& ANoGraph)
{
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest, std::move(AResponse));
    if (!answer)
        throw KorvexError(ANoGraph);
    switch (answer->DataType) {
    case TTarvikDataType::tdtStream: {
        auto stream = ResultAs<TTarvikResultStream>(answer);
        if (!stream)
            throw KorvexError(ANoGraph);
        if (stream->IsError)
            throw KorvexError(messageOr(stream->ErrorMessage, ANoGraph));
        // The picture is decoded here on the worker thread, so unreadable or oversized bytes fail
        // with the graph's message before they reach the GUI.
        return {ServerPicture::Decode(stream->Result, ANoGraph), nullptr, false};
    }
    case TTarvikDataType::tdtBrowse: {
        auto browse = ResultAs<TTarvikResultBrowse>(answer);
        if (!browse)
            throw KorvexError(ANoGraph);
        if (browse->IsError)
            throw KorvexError(messageOr(browse->ErrorMessage, ANoGraph));
        if (browse->ResultType == TTarvikResultType::trtRequest)
            return {QImage(), std::shared_ptr<TTarvikResultBrowse>(std::move(browse)), false};
        if (browse->ResultType == TTarvikResultType::trtRelogin)
            return {QImage(), nullptr, true};
        throw KorvexError(ANoGraph);
    }
    case TTarvikDataType::tdtResult:
        // A plain result carries no picture: its error, or the graph's message.
        throw KorvexError(answer->IsError ? messageOr(answer->ErrorMessage, ANoGraph) : ANoGraph);
    default:
        throw KorvexError(ANoGraph);
    }
}

void answerArrived(TScreenContext& AContext, TGraphAnswer AAnswer)
{
    TSession& session = AContext.Session();
    if (AAnswer.relogin) {
        AContext.Navigator().ShowStartScreen();
        AContext.Requests().ShowError(AContext.Text(u"xLensNepodZiskatGraf"_s));
        return;
    }
    if (AAnswer.question) {
        TScreenContext* context = &AContext;
        // The retry reads GraphID and FilterID from the session at the moment the row is picked,
        // not the ids of this request.
        session.PendingTransport = {std::move(AAnswer.question), u"Graph"_s, [context] {
                                        const TSession& s = context->Session();
                                        TGraph::GetGraph(*context, s.GraphID, s.FilterID);
                                    }};
        // Cleared so that only a pick made on the transport screen for this question is sent with
        // the retry.
        session.PendingResponse.reset();
        TBrowse::ShowTransportBrowse(AContext);
        return;
    }
    // An arriving picture ends a pending graph question; a pending question of another kind is
    // left as it is.
    if (session.PendingTransport.Kind == u"Graph"_s)
        session.PendingTransport = {};
    if (auto* screen = AContext.Navigator().Find<TGraphScreen>())
        screen->ShowPicture(AAnswer.picture);
}

} // namespace

QSize TGraph::RequestedSize(QSize AViewer)
{
    // For example, a 400×300 viewer gives 800×600; both sides are below 1000, so the size doubles
    // again to 1600×1200. A 600×400 viewer gives 1200×800 and stays there.
    QSize size = AViewer * 2;
    if (size.width() < 1000 && size.height() < 1000)
        size *= 2;
    return size;
}

double TGraph::FitScale(QSize APicture, QSize AViewer, bool AFit)
{
    if (!AFit || APicture.isEmpty() || AViewer.isEmpty())
        return 1.0;
    // The larger of the two overshoots decides. A 1600×1200 picture in a 400×300 viewer has ratios
    // 4 and 4, so the scale is 0.25. A 300×200 picture in the same viewer has a ratio of 0.75,
    // which is under 1, so the scale stays at 1.
    const double ratio = std::max(double(APicture.width()) / AViewer.width(),
                                  double(APicture.height()) / AViewer.height());
    return ratio < 1.0 ? 1.0 : 1.0 / ratio;
}

void TGraph::GetGraph(TScreenContext& AContext, const QString& AGraphID, const QString& AFilterID)
{
    if (AGraphID.isEmpty())
        return;
    auto* screen = AContext.Navigator().Find<TGraphScreen>();
    if (!screen)
        return;
    if (AContext.Navigator().ActiveScreen() != screen)
        AContext.Navigator().SetActivePage(screen);
    TSession& session = AContext.Session();
    const QSize size = RequestedSize(screen->ImageControlGraph()->ViewerSize());
    const KorvexRequest request = KorvexRequests::GetGraph(AGraphID, AFilterID, size.width(), size.height());
    // The row picked for this graph's question goes with this request only.
    std::optional<ordered_json> response;
    // The pending row is taken only when the pending question belongs to a graph; a row for any
    // other kind is dropped by the reset below.
    if (session.PendingTransport.Kind == u"Graph"_s)
        response = std::move(session.PendingResponse);
    session.PendingResponse.reset();
    TScreenContext* context = &AContext;
    TTarvikRequestThread<TGraphAnswer>::Create(
        [call = TSessionCall(session), request, response, noGraph = AContext.Text(u"xLensNepodZiskatGraf"_s)] {
            return getGraphStep(call, request, response, noGraph);
        },
        [context](TGraphAnswer answer) { answerArrived(*context, std::move(answer)); },
        [context](const std::exception& failure) {
            context->Requests().ShowError(RequestSteps::MessageOf(failure));
        },
        &AContext.Requests());
}
