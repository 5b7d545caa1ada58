/*
 * Routes one feature request, by method name, to the handler that answers it and turns any
 * std::exception a handler throws into an error answer. GetIcon, GetBrowseActions,
 * RunExternalAction, GetGraph and About are matched by name. Any other method goes to the system
 * parameter handler and, when that gives no answer, to the editor click handler. Its optional
 * result is returned as it is.
 */
#include "erp/DemoFeatureHandlers.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/AboutPicture.h"
#include "erp/features/ActionAnswers.h"
#include "erp/features/EditorClicks.h"
#include "erp/features/GraphAnswers.h"
#include "erp/features/IconPictures.h"
#include "erp/features/RequestValues.h"
#include "erp/features/SystemParameterAnswers.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Used only to log handler failures.
Q_LOGGING_CATEGORY(lcFeatures, "korvex.demo.features")

std::string AnswerIcon(const DemoSession& session, const DemoErpData& data, const DemoRequest& request)
{
    // The id must be an integer present in data.iconIds(). binary_search relies on that list being
    // in ascending order.
    const QString& method = request.method;
    const QString idText = DemoFeatures::ParameterText(request.parameters, u"IconID"_s);
    bool numeric = false;
    const int id = idText.toInt(&numeric);
    const std::vector<int> known = data.iconIds();
    if (!numeric || !std::binary_search(known.begin(), known.end(), id))
        return DemoAnswers::Error(method, u"Ikona „%1“ neexistuje."_s.arg(idText));
    QString database = DemoFeatures::ParameterText(request.parameters, u"DatabaseName"_s);
    // A DatabaseName that is given, even empty, is used as it is; only a missing parameter falls
    // back to the session's database.
    if (!DemoFeatures::HasParameter(request.parameters, u"DatabaseName"_s))
        database = session.databaseName;
    if (data.database(database) == nullptr)
        return DemoAnswers::Error(method, u"Databáze „%1“ neexistuje."_s.arg(database));
    return DemoAnswers::Stream(method, DemoFeatures::IconPicture(database, id), u"png"_s);
}

std::optional<std::string> Dispatch(DemoSession& session, const DemoErpData& data, const DemoRequest& request)
{
    // The fixed names are checked first, and system parameters are tried before editor clicks,
    // which take whatever is left.
    const QString& method = request.method;
    if (method == u"GetIcon"_s)
        return AnswerIcon(session, data, request);
    if (method == u"GetBrowseActions"_s)
        return DemoFeatures::AnswerBrowseActions(session, request);
    if (method == u"RunExternalAction"_s)
        return DemoFeatures::AnswerRunAction(session, data, request);
    if (method == u"GetGraph"_s)
        return DemoFeatures::AnswerGraph(session, data, request);
    if (method == u"About"_s)
        return DemoAnswers::Stream(method, DemoFeatures::AboutPicture(session.user, session.databaseName), u"png"_s);
    if (auto answer = DemoFeatures::AnswerSystemParameters(session, request))
        return answer;
    return DemoFeatures::AnswerEditorClick(session, data, request);
}

} // namespace

std::optional<std::string> AnswerFeature(DemoSession& session, const DemoErpData& data, const DemoRequest& request)
{
    // Only std::exception is caught; the log line and the error answer both carry the method and
    // what().
    try {
        return Dispatch(session, data, request);
    } catch (const std::exception& e) {
        // A fault here must not reach the transport: the caller gets an error result naming it.
        qCWarning(lcFeatures) << request.method << "failed:" << e.what();
        return DemoAnswers::Error(request.method, u"Požadavek %1 selhal: %2"_s.arg(request.method,
                                                                                   QString::fromUtf8(e.what())));
    }
}
