#pragma once

#include <QString>

class TFormMain;

// The sign-in workflow: signing in with the profile copied into the window, choosing and opening a database,
// loading the agendas and signing out. Class-level operations only; the session lives in the window.
class TLogin final
{
public:
    TLogin() = delete;

    // Wires the database and agenda taps and the sign-in and sign-out hand-overs of a newly built window.
    static void Install(TFormMain& AForm);

    // Signs in with the window's Login* fields ("Login", then "GetDatabases"). Returns at once.
    static void Login(TFormMain& AForm);
    // Opens a database of the current session, sets the user's texts and loads the agendas. Returns at once.
    static void ChangeDatabase(TFormMain& AForm, const QString& ADatabaseName);
    // Asks whether to sign out; on Yes shows the profiles and sends "Logout".
    static void Logout(TFormMain& AForm);
    // Shows the profiles screen; the session stays as it is.
    static void PseudoLogout(TFormMain& AForm);
    // Loads the main tree ("GetMainTree") and shows its agendas, then applies the profile's landing page.
    static void UkazAgendy(TFormMain& AForm);

    // A tap on a database tile: opens that database.
    static void lbDatabasesItemClick(TFormMain& AForm, int ARow);
    // A tap on an agenda tile: opens its browse, special browse or the datascopes.
    static void lbAgendasItemClick(TFormMain& AForm, int ARow);

    // The object name of the sign-out question.
    static inline const QString LogoutQuestionName = QStringLiteral("QuestionLogout");
};
