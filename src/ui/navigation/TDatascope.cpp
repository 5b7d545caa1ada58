/*
 * Drives the datascope workflow on the datascope tile screen. Each server call made here runs in a
 * TTarvikRequestThread: its work lambda runs datasetStep, and its success lambda stores the table
 * in the session and redraws the tiles. The session holds the state shared between calls:
 * DatascopeList for the list, DatascopeRoot for an open tree, and DatascopeNodes for its opened
 * folders, deepest last. A tile tap goes through DatascopeItemClick, which picks GetDatascope
 * while no root is set and GetDatascopeNode once one is set; LevelUp walks back down the same
 * stack.
 */
#include "navigation/TDatascope.h"

#include "browse/TBrowse.h"
#include "navigation/DatascopeFields.h"
#include "navigation/NavigationLogging.h"
#include "navigation/TDatascopeScreen.h"
#include "navigation/TTarvikIcons.h"
#include "protocol/KorvexError.h"
#include "reports/ReportsScreens.h"
#include "reports/TGraph.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "tiles/TTileModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

using TTable = std::shared_ptr<const ResultTable>;

// Sends a datascope request and returns its table. An error result fails with its message; an answer without a
// table fails with ANoData; a table that lacks one of AFields fails naming the field, before anything is shown.
template <std::size_t N>
TTable datasetStep(const TSessionCall& ACall, const KorvexRequest& ARequest, const QString& ANoData,
                   const std::array<QStringView, N>& AFields)
{
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest);
    // An error whose message is empty still fails, with ANoData used as its text.
    if (answer->IsError)
        throw KorvexError(answer->ErrorMessage.isEmpty() ? ANoData : answer->ErrorMessage);
    auto data = ResultAs<TTarvikResultDataSet>(answer);
    if (!data || !data->Result)
        throw KorvexError(ANoData);
    // Each lookup is made only so that a missing field fails here, before any tile is drawn; the
    // column indexes are discarded.
    for (QStringView field : AFields)
        (void)data->Result->FieldByName(field);
    return data->Result;
}

// Null when no datascope screen is installed in the navigator, so callers check it.
TDatascopeScreen* screenOf(const TScreenContext& AContext)
{
    return AContext.Navigator().Find<TDatascopeScreen>();
}

// The table of the tree level on screen: the deepest folder opened, or the root; null when no tree is open.
TTable currentLevel(const TSession& ASession)
{
    if (!ASession.DatascopeNodes.empty())
        return ASession.DatascopeNodes.back();
    return ASession.DatascopeRoot;
}

// Sends a worker failure to the request host's error display, with its text taken from MessageOf.
void showFailure(TScreenContext* AContext, const std::exception& AFailure)
{
    AContext->Requests().ShowError(MessageOf(AFailure));
}

} // namespace

void TDatascope::GetDatascopes(TScreenContext& AContext)
{
    TSession& session = AContext.Session();
    // Any open tree is closed and the tiles are emptied before the request, so nothing stale is
    // shown while the list loads.
    session.CloseDatascopeTree();
    if (TDatascopeScreen* screen = screenOf(AContext)) {
        screen->Model().BeginUpdate();
        screen->Model().Clear();
        screen->Model().EndUpdate();
    }
    // The lambdas keep only a pointer to the context, so the context must outlive the request.
    TScreenContext* context = &AContext;
    TTarvikRequestThread<TTable>::Create(
        [context, call = TSessionCall(session)] {
            return datasetStep(call, KorvexRequests::GetDatascopes(),
                               context->Text(u"xLensNepodZiskatDataScope"_s), DatascopeFields::List);
        },
        [context](TTable list) {
            context->Session().DatascopeList = list;
            ShowDatascopeList(*context, *list, false);
            TDatascopeScreen* screen = screenOf(*context);
            // A list of exactly one tile opens that datascope through DatascopeItemClick. The
            // screen is not activated here, and the loading panel is left up for the request that
            // follows.
            if (screen->Model().Count() == 1) {
                DatascopeItemClick(*context, 0); // one datascope needs no choice
                return;
            }
            context->Navigator().SetActivePage(screen);
            context->Requests().HideLoading();
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests(), true);
}

void TDatascope::DatascopeItemClick(TScreenContext& AContext, int ARow)
{
    const TDatascopeScreen* screen = screenOf(AContext);
    // Taps on rows outside the model, such as -1 or Count(), are ignored, as are taps when no
    // screen exists.
    if (!screen || ARow < 0 || ARow >= screen->Model().Count())
        return;
    AContext.Session().strProOrder.clear();
    // A set root means the tiles show a tree level, so the row names a node; otherwise the row
    // names a datascope from the list.
    if (AContext.Session().DatascopeRoot)
        GetDatascopeNode(AContext, ARow);
    else
        GetDatascope(AContext, ARow);
}

void TDatascope::GetDatascope(TScreenContext& AContext, int ARow)
{
    const TDatascopeScreen* screen = screenOf(AContext);
    if (!screen || ARow < 0 || ARow >= screen->Model().Count())
        return;
    TSession& session = AContext.Session();
    session.CloseDatascopeTree();
    session.strProOrder.clear();
    TScreenContext* context = &AContext;
    // The icon session and the database name are copied into the worker at the moment of the tap,
    // so the icon fetches use those values.
    const TIconSession icons{&session.Connection(), session.SessionHash, AContext.DataFolderPath()};
    TTarvikRequestThread<TTable>::Create(
        [context, call = TSessionCall(session), root = screen->Model().Tile(ARow).ItemData, icons,
         database = session.CurrentDatabaseName] {
            TTable level = datasetStep(call, KorvexRequests::GetDatascope(root),
                                       context->Text(u"xLensNepodZiskatDataScope"_s), DatascopeFields::Node);
            // The root's button icons come into the cache now, so its tiles show them as soon as they appear.
            const int buttonIcon = level->FieldByName(DatascopeFields::ButtonIDIcon);
            for (int row = 0; row < level->RecordCount(); ++row) {
                const QString icon = level->PlainText(row, buttonIcon);
                // Cells whose text is empty, zero or not a number have no icon to fetch.
                if (TTarvikIcons::IconIdFromText(icon) == 0)
                    continue;
                // The boolean result is ignored: if the server gives no icon, the tile is simply
                // left without one.
                try {
                    (void)TTarvikIcons::LoadAndSaveIcon(icons, database, icon);
                } catch (const std::exception& e) {
                    // A tile without its icon is still usable; the tree is what the user asked for.
                    qCWarning(lcNavigation) << "datascope icon" << icon << "not loaded:" << e.what();
                }
            }
            return level;
        },
        [context](TTable root) {
            // A root is stored only on success; from then on, taps go to GetDatascopeNode.
            context->Session().DatascopeRoot = root;
            ShowDatascopeLevel(*context, *root);
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests(), true);
}

void TDatascope::GetDatascopeNode(TScreenContext& AContext, int ARow)
{
    const TDatascopeScreen* screen = screenOf(AContext);
    TSession& session = AContext.Session();
    const TTable level = currentLevel(session);
    if (!screen || !level || ARow < 0 || ARow >= screen->Model().Count())
        return;
    // Tiles carry their record row as Tag minus one: a Tag of 3 is record row 2, and a Tag of 0
    // gives -1, which is ignored.
    const int row = screen->Model().Tile(ARow).Tag - 1;
    if (row < 0 || row >= level->RecordCount())
        return;
    const auto text = [&](QStringView field) { return level->PlainText(row, level->FieldByName(field)); };

    const int type = text(DatascopeFields::TypUzlu).trimmed().toInt();
    const QString name = text(DatascopeFields::NazevUrovne);
    // The header name is set before the node type is examined, so even a node that opens nothing
    // changes the header.
    session.LoginDatascope = name;
    AContext.Navigator().RefreshHeader();

    switch (type) {
    case DatascopeFields::Folder: {
        // A folder whose HaveChild is not 1 sends no request.
        if (text(DatascopeFields::HaveChild).trimmed().toInt() != 1)
            return;
        const std::size_t depth = session.DatascopeNodes.size();
        TScreenContext* context = &AContext;
        TTarvikRequestThread<TTable>::Create(
            [context, call = TSessionCall(session), parent = text(DatascopeFields::ID)] {
                return datasetStep(call, KorvexRequests::GetDatascopeTreeNode(parent),
                                   context->Text(u"xLensNepodZiskatVetevDataScope"_s), DatascopeFields::Node);
            },
            [context, depth](TTable node) {
                std::vector<TTable>& nodes = context->Session().DatascopeNodes;
                // The reply lands directly after the depth it was opened from. For example, with a
                // depth of 2 and nodes grown to 3 meanwhile, nodes is trimmed back to 2 and the
                // new level becomes the third.
                nodes.resize(std::min(nodes.size(), depth));
                nodes.push_back(node);
                ShowDatascopeLevel(*context, *node);
            },
            [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests(),
            true);
        return;
    }
    case DatascopeFields::Browse:
        session.strProOrder.clear();
        TBrowse::GetBrowse(AContext, QString(), name, text(DatascopeFields::IDFiltr));
        return;
    case DatascopeFields::Graph: {
        const QString filter = text(DatascopeFields::IDFiltr);
        session.GraphID = text(DatascopeFields::IDGrafTeeChart);
        // An empty filter id is sent as "0"; the session keeps both ids for the graph call.
        session.FilterID = filter.isEmpty() ? u"0"_s : filter;
        // The graph's name is passed on only when a graph screen is installed.
        if (auto* graph = AContext.Navigator().Find<TGraphScreen>())
            graph->SetGraphName(name);
        TGraph::GetGraph(AContext, session.GraphID, session.FilterID);
        return;
    }
    default:
        return; // other node types open nothing
    }
}

void TDatascope::DropDatascopeTree(TScreenContext& AContext)
{
    AContext.Session().CloseDatascopeTree();
}

bool TDatascope::LevelUp(TScreenContext& AContext)
{
    TSession& session = AContext.Session();
    // With no root there is nothing to go up from, so the screen's Back leaves the screen.
    if (!session.DatascopeRoot)
        return false;
    session.LoginDatascope.clear();
    AContext.Navigator().RefreshHeader();
    std::vector<TTable>& nodes = session.DatascopeNodes;
    // There are three cases by depth. At the root, the tree is closed and the list is shown with a
    // screen switch, using an empty table when no list was loaded. With one folder open, the root
    // is shown again. Deeper, the last folder is popped: for example, [A, B] becomes [A] and A is
    // shown.
    if (nodes.empty()) {
        session.CloseDatascopeTree();
        static const ResultTable none;
        ShowDatascopeList(AContext, session.DatascopeList ? *session.DatascopeList : none, true);
    } else if (nodes.size() == 1) {
        nodes.clear();
        ShowDatascopeLevel(AContext, *session.DatascopeRoot);
    } else {
        nodes.pop_back();
        ShowDatascopeLevel(AContext, *nodes.back());
    }
    return true;
}
