#pragma once

#include "SignedInWindow.h"

#include <memory>
#include <QList>
#include <QString>

class DemoServer;
class TBrowseScreen;
class TEditorScreen;
class TEditorRow;
class TTALNListViewBrowse;

// The window signed in to DEMO_FIRMA of a demo server of its own, with what the action tests do over and
// over: open an agenda's browse, tick rows, start an action from a drawer, read what was sent.
class ActionsFixture final
{
public:
    ActionsFixture();
    ~ActionsFixture();

    void start(); // a new window, signed in
    void stop();

    [[nodiscard]] SignedInWindow& session() { return *m_session; }
    [[nodiscard]] TFormMain& form() { return m_session->form(); }
    [[nodiscard]] TBrowseScreen* browse();
    [[nodiscard]] TTALNListViewBrowse* list();
    [[nodiscard]] TEditorScreen* editor();

    // Opens an agenda's browse from the agenda tiles.
    void openAgenda(const QString& ATitle);
    // Multi-select on and these records (1-based, the list's order) ticked.
    void tick(const QList<int>& ARecNos);
    // The record key ("ID") of a record of the browse list.
    [[nodiscard]] qint64 idOf(int ARecNo);
    // Taps the action with this description in the browse's (or the detail's) drawer and waits for what it
    // started.
    void runAction(const QString& ADescription, bool AFromDetail = false);
    // The calls of a method, in order.
    [[nodiscard]] QList<KorvexCall> calls(const QString& AMethod) const;
    // The editor's rows of one item type, in order.
    [[nodiscard]] QList<TEditorRow*> rows(int AType);
    // Taps the editor's confirming button with this caption and waits.
    void send(const QString& ACaption);
    // The texts of the open editor-check boxes, which are closed.
    [[nodiscard]] QStringList takeChecks();

private:
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<SignedInWindow> m_session;
};
