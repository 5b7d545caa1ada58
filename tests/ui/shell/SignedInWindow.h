#pragma once

#include "CannedTransport.h"
#include "ShellFixture.h"

#include <QString>

#include <memory>

class DemoServer;
class TTileListView;
class TTileModel;

// The real window signed in to a demo server that runs on its own thread. Every call of the window goes through a
// canned transport that passes it on to the server, so a test sees what was sent and may can an answer.
class SignedInWindow final
{
public:
    explicit SignedInWindow(const DemoServer& AServer);
    ~SignedInWindow();

    // A demo server on free ports whose demo database has ARows records a browse, for a whole test case; null, with
    // AError telling why, when it does not start.
    [[nodiscard]] static std::unique_ptr<DemoServer> StartServer(int ARows, QString& AError);

    TFormMain& start();
    void stop();
    [[nodiscard]] ShellFixture& shell() { return m_shell; }
    [[nodiscard]] TFormMain& form() const { return m_shell.form(); }
    [[nodiscard]] CannedTransport& transport() const { return *m_transport; }

    // Signs in to ADatabase with a profile of this landing page and waits until every request has ended.
    void signIn(const QString& AUser, const QString& ADatabase, int ALanding = 0);
    // Waits until no request job runs and none follows.
    static void settle();
    // Taps a tile as a user does and waits for what it started.
    void tap(const QString& AList, const QString& ATitle);
    // The row of the first tile with this title, -1 when there is none.
    [[nodiscard]] int rowOf(const QString& AList, const QString& ATitle) const;
    [[nodiscard]] QStringList titles(const QString& AList) const;
    // The text of the open error box, which is closed; empty when none is open.
    [[nodiscard]] QString takeError() const;
    // The parameters sent with the last call of AMethod, as compact JSON, and its response data.
    [[nodiscard]] QString lastParameters(const QString& AMethod) const;
    [[nodiscard]] QString lastResponseData(const QString& AMethod) const;
    [[nodiscard]] QString activePage() const;

private:
    const DemoServer& m_server;
    ShellFixture m_shell;
    std::shared_ptr<CannedTransport> m_transport;
};
