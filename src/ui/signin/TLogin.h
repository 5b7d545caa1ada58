#pragma once

#include "screens/TScreen.h"

#include <QString>

class TScreenContext;

// The sign-in workflow: signing in with the profile copied into the session, choosing and opening a database,
// loading the agendas and signing out. Class-level operations only; the state lives in the session.
class TLogin final
{
public:
    TLogin() = delete;

    // Signs in with the session's Login* fields ("Login", then "GetDatabases"). Returns at once.
    static void Login(TScreenContext& AContext);
    // Opens a database of the current session, sets the user's texts and loads the agendas. Returns at once.
    static void ChangeDatabase(TScreenContext& AContext, const QString& ADatabaseName);
    // Asks whether to sign out; on Yes shows the profiles and sends "Logout".
    static void Logout(TScreenContext& AContext);
    // Shows the profiles screen; the session stays as it is.
    static void PseudoLogout(TScreenContext& AContext);
    // Loads the main tree ("GetMainTree") and shows its agendas, then applies the profile's landing page.
    static void UkazAgendy(TScreenContext& AContext);

    // A tap on a database tile: opens that database.
    static void lbDatabasesItemClick(TScreenContext& AContext, int ARow);
    // A tap on an agenda tile: opens its browse, special browse or the datascopes.
    static void lbAgendasItemClick(TScreenContext& AContext, int ARow);

    // The main menu's sign-out: signs out, or says that nobody is signed in.
    static void MenuLogoutClick(TScreenContext& AContext);
    // The main menu's "another company": back to the database list without a new sign-in.
    static void MenuChangeDatabaseClick(TScreenContext& AContext);

    // Back from the database or agenda list straight above the profile list signs out (Stay); from anywhere else
    // it walks the history (Leave).
    static TBackStep BackAboveProfiles(TScreenContext& AContext, QWidget* APrevious);

    // The object name of the sign-out question.
    static inline const QString LogoutQuestionName = QStringLiteral("QuestionLogout");
};
