/*
 * Starts a demo server once per fixture and builds a signed-in window on it for each test, then
 * offers the steps the action tests share. The constructor starts the server, start() creates and
 * signs in the window, and stop() shuts it down. Every helper reaches the form or the transport
 * through the live session, so helpers may only be called between start() and stop(). Screens are
 * looked up by type on the form at each call rather than kept as pointers, and the recorded calls
 * are read back from the session's transport.
 */
#include "ActionsFixture.h"

#include "actions/TEditorRow.h"
#include "actions/TEditorScreen.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowseScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "net/DemoServer.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QMessageBox>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

ActionsFixture::ActionsFixture()
{
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp.rows = 60;
    m_server = std::make_unique<DemoServer>(options);
    QString error;
    // Both ports are 0 and erp.rows is 60. No test can run without the server, so a failed start
    // ends the whole run through qFatal with the server's error text.
    if (!m_server->Start(&error))
        qFatal("demo server: %s", qPrintable(error));
}

ActionsFixture::~ActionsFixture()
{
    // A session that is still open is closed through stop(), the same way cleanup would close it.
    // Members are destroyed in reverse order, so m_session always goes before m_server.
    if (m_session)
        stop();
}

void ActionsFixture::start()
{
    m_session = std::make_unique<SignedInWindow>(*m_server);
    m_session->start();
    m_session->signIn(u"host"_s, u"DEMO_FIRMA"_s);
    // Drawers get zero animation so that a drawer opened by a click is already open when runAction
    // checks isOpen() right after the click.
    for (auto* drawer : form().findChildren<TSlideDrawer*>())
        drawer->setAnimationDuration(0);
}

void ActionsFixture::stop()
{
    // Needs a started session, because m_session is null after reset().
    m_session->stop();
    m_session.reset();
}

TBrowseScreen* ActionsFixture::browse()
{
    return form().Find<TBrowseScreen>();
}

TTALNListViewBrowse* ActionsFixture::list()
{
    return browse()->ListViewBrowse();
}

TEditorScreen* ActionsFixture::editor()
{
    return form().Find<TEditorScreen>();
}

void ActionsFixture::openAgenda(const QString& ATitle)
{
    // Switches to the agenda tiles only when another page is showing, then taps the tile with this
    // title. If the browse page is not active afterwards, the calling test fails here.
    if (m_session->activePage() != u"TabItemAgendas"_s) {
        form().SetActivePage(form().Page(u"TabItemAgendas"));
    }
    m_session->tap(u"lbAgendas"_s, ATitle);
    QCOMPARE(m_session->activePage(), u"TabItemBrowse"_s);
}

void ActionsFixture::tick(const QList<int>& ARecNos)
{
    // Edit mode is switched on by clicking the browse's edit button, as a user would. The click
    // happens only when edit mode is off.
    if (!list()->EditMode())
        QTest::mouseClick(browse()->btnBrowseEdit(), Qt::LeftButton);
    QVERIFY(list()->EditMode());
    // Records are ticked in the order given. The order in which keys are sent is still the list's
    // own, as the selectedRows test shows.
    for (const int recNo : ARecNos)
        list()->SetChecked(recNo, true);
}

qint64 ActionsFixture::idOf(int ARecNo)
{
    const TBrowseTable& table = list()->MemTable();
    // std::get throws if this record's ID value does not hold a qint64.
    return std::get<qint64>(table.Value(ARecNo, table.FindField(u"ID")));
}

void ActionsFixture::runAction(const QString& ADescription, bool AFromDetail)
{
    // When AFromDetail is set, both the drawer screen and its menu button come from the item
    // detail screen; otherwise they come from the browse. Either screen is used as
    // TActionDrawerScreen to reach its drawer and its action list.
    TActionDrawerScreen* screen = AFromDetail
                                      ? static_cast<TActionDrawerScreen*>(form().Find<TItemDetailScreen>())
                                      : static_cast<TActionDrawerScreen*>(browse());
    QToolButton* button =
        AFromDetail ? form().Find<TItemDetailScreen>()->btnItemDetailMenu() : browse()->btnBrowseMenu();
    // A disabled menu button means there are no actions to offer, so the test stops here instead
    // of clicking a dead button.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(screen->ActionDrawer()->isOpen());
    TListBoxTALNMenu* entries = screen->ActionList();
    QListWidgetItem* entry = entries->FindCommand(ADescription);
    QVERIFY2(entry, qPrintable(ADescription));
    // The entry is clicked at the centre of its rectangle in the viewport, where a tap would land.
    // settle() then lets whatever the action started finish.
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entry).center());
    SignedInWindow::settle();
}

QList<KorvexCall> ActionsFixture::calls(const QString& AMethod) const
{
    QList<KorvexCall> found;
    // Walks every call the session's transport recorded and keeps those of this method, in their
    // recorded order.
    for (const KorvexCall& call : m_session->transport().Calls()) {
        if (call.method == AMethod)
            found << call;
    }
    return found;
}

QList<TEditorRow*> ActionsFixture::rows(int AType)
{
    QList<TEditorRow*> found;
    for (TEditorRow* row : editor()->Rows()) {
        // Tag() holds the row's item type, so matching it selects the rows of that type.
        if (row->Tag() == AType)
            found << row;
    }
    return found;
}

void ActionsFixture::send(const QString& ACaption)
{
    for (QToolButton* button : editor()->Buttons()) {
        // Buttons are matched by accessible name, which carries the caption. If no button matches,
        // the test fails naming the caption.
        if (button->accessibleName() == ACaption) {
            QTest::mouseClick(button, Qt::LeftButton);
            SignedInWindow::settle();
            return;
        }
    }
    QFAIL(qPrintable(u"no button "_s + ACaption));
}

QStringList ActionsFixture::takeChecks()
{
    QStringList texts;
    // Only the visible boxes named MessageEditorCheck are read and closed. Deferred deletions are
    // then delivered, so a box deleted on close is gone before the next search.
    for (QMessageBox* box : form().findChildren<QMessageBox*>(u"MessageEditorCheck"_s)) {
        if (box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return texts;
}
