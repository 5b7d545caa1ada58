#pragma once

#include "protocol/KorvexConnection.h"
#include "protocol/KorvexRequests.h"

#include <QString>

#include <memory>

class ResultTable;
class TTarvikProfiles;
class TTarvikResultBrowse;

// The transport browse the server asked the user to pick a row from, and what to repeat with the pick: the browse
// kind ("Browse", "BrowseSpecial", "Graph" or "MetaData" followed by a parameter name) of the interrupted request.
struct TPendingTransport
{
    std::shared_ptr<TTarvikResultBrowse> Browse;
    QString Kind;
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
    QString strProOrder, GraphID, FilterID;

    // The connection to the server; its endpoint is set from the Login* fields when signing in.
    [[nodiscard]] KorvexConnection& Connection() const { return *m_connection; }
    [[nodiscard]] const std::shared_ptr<KorvexConnection>& SharedConnection() const { return m_connection; }
    // Points the connection at the server of the Login* fields.
    void UseLoginEndpoint();
    // The profile's identity as the database requests send it.
    [[nodiscard]] KorvexRequests::DeviceIdentity Identity() const;
    // Forgets what belongs to the server session (hash, browses, actions, graph and filter ids).
    void ForgetServerSession();

private:
    std::shared_ptr<KorvexConnection> m_connection;
};
