#pragma once

#include "protocol/KorvexConnection.h"
#include "protocol/KorvexRequests.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ResultTable;
class TTarvikProfiles;
class TTarvikResultBrowse;
class TTarvikResultEditor;

// The transport browse the server asked the user to pick a row from, and what to repeat with the pick: the browse
// kind ("Browse", "BrowseSpecial", "Graph" or "MetaData" followed by a parameter name) of the interrupted request.
// The browse workflow repeats its own requests; a requester above it (a graph, a metadata change) leaves Repeat,
// which runs on the UI thread once the picked row waits in PendingResponse.
struct TPendingTransport
{
    std::shared_ptr<TTarvikResultBrowse> Browse;
    QString Kind;
    std::function<void()> Repeat;
};

// Work the browse workflow hands to the areas above it; each area sets its entry when it is installed. An entry
// left empty means that area does not take the work yet.
struct TBrowseHandOvers
{
    // After a browse is shown: load the actions the server offers for it into MenuAction.
    std::function<void()> GetBrowseActions;
    // A browse request answered with a parameter form: show it.
    std::function<void(std::shared_ptr<TTarvikResultEditor>)> SetEditor;
};

// The signed-in state of one run: the profile used to sign in, the session hash, the names shown in the header, the
// user's language check and the state the browse, action and graph workflows share. Created by the window and
// handed to every workflow; it owns the one connection to the server. Lives on the UI thread: a request job copies
// what it needs when it is built (TSessionCall) and never reads it from its worker thread.
class TSession final
{
public:
    // The certificates trusted on first use are kept in the data folder.
    explicit TSession(const QString& ADataFolder);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // ---- The profile used for signing in (copied from a profile tile) ---------------------------------------
    QString LoginDomain, LoginName, LoginPassword, LoginDatabase, LoginHost, LoginPort;
    TTALNLoginProtocol LoginProtocol = TTALNLoginProtocol::tlpUnknown;
    QString LoginHTTP;
    int LoginLanding = 0;
    QString LoginProfile;
    // Names shown in the header: agenda, datascope level and browse on screen.
    QString LoginAgenda, LoginDatascope, LoginBrowse;

    // ---- Session ------------------------------------------------------------------------------------------
    // The session hash issued by "Login"; saved with the settings.
    QString SessionHash;
    std::shared_ptr<TTarvikProfiles> Profiles;
    // True when no saved settings existed at start.
    bool FirstLaunch = true;
    // Server user language and server version of the last translation check.
    QString UzivJazykDB = QStringLiteral("ne");
    QString VerzeBirch;
    // Push registration values (emptied at start; no push service is attached).
    QString DeviceToken, DeviceID;
    QString CurrentDatabaseName;
    int CurrentAgendaType = 0;
    // Records asked of the server for a browse: the number of the chosen "MaxBrowseItems" entry, 100 at start.
    int BrowseLimit = 100;

    // ---- Workflow state shared by the browse, action and graph screens ------------------------------------------
    // Action list of the browse on screen, and the one the running action was taken from.
    std::shared_ptr<ResultTable> MenuAction, BackupMenuAction;
    std::shared_ptr<TTarvikResultBrowse> BrowseResult, LinkedBrowseResult;
    TPendingTransport PendingTransport;
    // The row picked on the transport screen, sent as response data with the next request and dropped by its
    // successful answer; a failing request keeps it, so a repeat sends the same row again.
    std::optional<ordered_json> PendingResponse;
    // The last browse asked for: the server's browse name (empty for a special browse), the title shown and the
    // filter id of a special browse.
    QString BrowseID, BrowseTitle, BrowseFilterID;
    // The record of the row last tapped in the browse list (1-based, in the list's order).
    int CurrentListViewItemRecNo = 0;
    QString strProOrder, GraphID, FilterID;
    TBrowseHandOvers BrowseHandOvers;

    // ---- Datascopes -------------------------------------------------------------------------------------------
    // The last datascope list, the open tree's root level (null while no tree is open) and the folder levels opened
    // below the root, deepest last.
    std::shared_ptr<const ResultTable> DatascopeList, DatascopeRoot;
    std::vector<std::shared_ptr<const ResultTable>> DatascopeNodes;

    // The connection to the server; its endpoint is set from the Login* fields when signing in.
    [[nodiscard]] KorvexConnection& Connection() const { return *m_connection; }
    [[nodiscard]] const std::shared_ptr<KorvexConnection>& SharedConnection() const { return m_connection; }
    // Points the connection at the server of the Login* fields.
    void UseLoginEndpoint();
    // The profile's identity as the database requests send it.
    [[nodiscard]] KorvexRequests::DeviceIdentity Identity() const;
    // Forgets what belongs to the server session (hash, browses and the question pending, actions, datascopes,
    // graph and filter ids).
    void ForgetServerSession();
    // Closes the open datascope tree: its root and its folder levels.
    void CloseDatascopeTree();

private:
    std::shared_ptr<KorvexConnection> m_connection;
};
