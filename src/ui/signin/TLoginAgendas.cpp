/*
 * Loads the open database's main tree, turns it into agenda tiles, and opens whatever a tapped
 * tile stands for. UkazAgendy runs mainTreeStep on a worker thread, then on the UI thread either
 * calls showAgendas with the table, or shows an error and goes back to the profile list.
 * showAgendas keeps each tile's request method in ItemData and its raw JSON parameters in
 * TagString. lbAgendasItemClick reads both back to choose between the datascopes, a special browse
 * and a browse.
 */
#include "signin/TLogin.h"

#include "browse/TBrowse.h"
#include "navigation/AgendaTypes.h"
#include "navigation/TDatascope.h"
#include "protocol/KorvexError.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "signin/TAgendasScreen.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

constexpr quint32 TileBlue = 0xFF0083B3;

// "GetMainTree" on the worker thread: its table, or null when the server answered true without one.
std::shared_ptr<ResultTable> mainTreeStep(const TScreenContext* context, const TSessionCall& call)
{
    std::unique_ptr<TTarvikResult> answer = call.Execute(KorvexRequests::GetMainTree());
    // A tdtResult answer always counts as a failure. A dataset answer gives the tree. A boolean
    // true gives no tree, so showAgendas shows an empty list, while false is a failure.
    switch (answer->DataType) {
    case TTarvikDataType::tdtResult:
        throw KorvexError(answer->ErrorMessage);
    case TTarvikDataType::tdtDataSet: {
        auto table = ResultAs<TTarvikResultDataSet>(answer);
        if (!table || table->IsError)
            throw KorvexError(table ? table->ErrorMessage : context->Text(u"xLensUnsupportedResultType"_s));
        return table->Result;
    }
    case TTarvikDataType::tdtBoolean: {
        auto value = ResultAs<TTarvikResultBoolean>(answer);
        if (!value || value->IsError)
            throw KorvexError(value ? value->ErrorMessage : context->Text(u"xLensUnsupportedResultType"_s));
        if (!value->Result)
            throw KorvexError(context->Text(u"xLensNepodNacistData"_s));
        return nullptr;
    }
    default:
        throw KorvexError(context->Text(u"xLensUnsupportedResultType"_s));
    }
}

// The value of a key of an agenda's parameters; a missing key fails with the lookup's own message.
QString parameter(const QString& parametersText, const QString& key)
{
    // Text that is not a JSON object parses to an empty object, so every key is then missing and
    // the lookup throws. Values that are not strings are converted through QVariant, so a number 5
    // comes back as "5".
    const QJsonObject object = QJsonDocument::fromJson(parametersText.toUtf8()).object();
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw std::runtime_error(u"Value '%1' not found"_s.arg(key).toStdString());
    return found->isString() ? found->toString() : found->toVariant().toString();
}

QString imageFor(const QString& method, const QString& parametersText)
{
    if (method == u"GetDatascopes"_s)
        return u"reporting"_s;
    if (method == u"GetBrowseSpecial"_s)
        return u"application rev"_s;
    // A plain browse takes its image from the agenda type of its BrowseName, so a missing
    // BrowseName throws here.
    return AgendaImageName(BrowseNameToAgendasType(parameter(parametersText, u"BrowseName"_s)));
}

void showAgendas(TScreenContext& context, const std::shared_ptr<ResultTable>& tree)
{
    auto* screen = context.Navigator().Find<TAgendasScreen>();
    TTileModel& model = screen->Model();
    QString failure;
    model.BeginUpdate();
    model.Clear();
    if (tree) {
        // Works on a copy, so the cursor of the shared table does not move.
        ResultTable rows = *tree;
        const int method = rows.FindField(u"method");
        const int text = rows.FindField(u"Text");
        const int parameters = rows.FindField(u"parameters");
        try {
            // A tree without a method column gives no tiles. Only the three methods that
            // lbAgendasItemClick handles become tiles; every other row is skipped.
            for (rows.First(); !rows.Eof() && method >= 0; rows.Next()) {
                const QString name = rows.AsString(method);
                if (name != u"GetBrowse"_s && name != u"GetDatascopes"_s && name != u"GetBrowseSpecial"_s)
                    continue;
                TListBoxItemTALNTile tile;
                tile.TileTitle = text >= 0 ? rows.AsString(text) : QString();
                const QString arguments = parameters >= 0 ? rows.AsString(parameters) : QString();
                tile.TileImage = VratBitmapu(imageFor(name, arguments)).toImage();
                tile.SetTileColor(TileBlue);
                tile.ItemData = name;
                tile.TagString = arguments;
                model.AddTile(tile);
            }
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    model.EndUpdate();
    context.Navigator().SetActivePage(screen);
    if (!failure.isEmpty()) {
        context.Requests().ShowError(failure);
        return;
    }
    const int landing = context.Session().LoginLanding;
    // With landing 0 and exactly one tile, that agenda opens at once. Landing 1 goes straight to
    // the datascopes. Any other value leaves the list on screen.
    if (landing == 0 && model.Count() == 1)
        TLogin::lbAgendasItemClick(context, 0);
    else if (landing == 1)
        TDatascope::GetDatascopes(context);
}

} // namespace

void TLogin::UkazAgendy(TScreenContext& AContext)
{
    TScreenContext* context = &AContext;
    TTarvikRequestThread<std::shared_ptr<ResultTable>>::Create(
        [context, call = TSessionCall(AContext.Session())] { return mainTreeStep(context, call); },
        [context](std::shared_ptr<ResultTable> tree) { showAgendas(*context, tree); },
        [context](const std::exception& failure) {
            context->Requests().ShowError(MessageOf(failure));
            // A failed tree load returns to the profile list without signing out of the server.
            PseudoLogout(*context);
        },
        &AContext.Requests());
}

void TLogin::lbAgendasItemClick(TScreenContext& AContext, int ARow)
{
    const auto* agendas = AContext.Navigator().Find<TAgendasScreen>();
    // Rows outside the model are ignored.
    if (!agendas || ARow < 0 || ARow >= agendas->Model().Count())
        return;
    const TListBoxItemTALNTile& tile = agendas->Model().Tile(ARow);
    TSession& session = AContext.Session();
    // The previous agenda's order, datascope and browse state is cleared first. The agenda type
    // stays tlaUnknown unless the tile is a plain browse.
    session.strProOrder.clear();
    session.LoginDatascope.clear();
    session.LoginBrowse.clear();
    session.CurrentAgendaType = tlaUnknown;
    try {
        if (tile.ItemData == u"GetDatascopes"_s) {
            TDatascope::GetDatascopes(AContext);
        } else if (tile.ItemData == u"GetBrowseSpecial"_s) {
            // A special browse has no browse name and is opened by its IDFilter parameter instead.
            const QString filter = parameter(tile.TagString, u"IDFilter"_s);
            TBrowse::GetBrowse(AContext, QString(), tile.TileTitle, filter);
        } else if (tile.ItemData == u"GetBrowse"_s) {
            const QString browseName = parameter(tile.TagString, u"BrowseName"_s);
            session.CurrentAgendaType = BrowseNameToAgendasType(browseName);
            TBrowse::GetBrowse(AContext, browseName, tile.TileTitle, QString());
        }
    } catch (const std::exception& e) {
        AContext.Requests().ShowError(QString::fromUtf8(e.what()));
    }
}
