/*
 * Drives the real main window against a demo server through a CannedTransport placed in front of a
 * RestTransport, so each call the window makes is recorded and passed on to the server. start()
 * builds the window with the ShellFixture and then installs that transport for the REST login
 * protocol; signIn fills the session's login fields from the server's address and runs
 * TLogin::Login. settle() is called after each action that may start requests, so checks only run
 * once every job, including jobs started by other jobs, has ended. The remaining helpers read tile
 * titles from the tile models, the open error box, and the last parameters or response recorded
 * for a method.
 */
#include "SignedInWindow.h"

#include "net/DemoServer.h"
#include "protocol/RestTransport.h"
#include "runner/RequestJob.h"
#include "signin/TLogin.h"
#include "tiles/TTileModel.h"
#include "widgets/TileListView.h"

#include <QTest>

using namespace Qt::StringLiterals;

SignedInWindow::SignedInWindow(const DemoServer& AServer) : m_server(AServer) {}

std::unique_ptr<DemoServer> SignedInWindow::StartServer(int ARows, QString& AError)
{
    DemoServerOptions options;
    // Port 0 on both listeners is used to get free ports, so parallel test runs do not clash.
    options.restPort = 0;
    options.tcpPort = 0;
    options.erp.rows = ARows;
    auto server = std::make_unique<DemoServer>(options);
    // Start fills AError when it fails, and the caller then gets null.
    if (!server->Start(&AError))
        return nullptr;
    return server;
}

SignedInWindow::~SignedInWindow() = default;

TFormMain& SignedInWindow::start()
{
    TFormMain& f = m_shell.start();
    // Must follow m_shell.start(), which creates the form whose connection takes the transport;
    // each start gets a fresh transport with an empty call record.
    m_transport = std::make_shared<CannedTransport>();
    m_transport->PassTo(std::make_shared<RestTransport>());
    f.Session().Connection().setTransport(TTALNLoginProtocol::tlpRest, m_transport);
    return f;
}

void SignedInWindow::stop()
{
    // Lets running jobs end before the window is destroyed.
    settle();
    m_shell.stop();
}

void SignedInWindow::signIn(const QString& AUser, const QString& ADatabase, int ALanding)
{
    TFormMain& f = form();
    f.Session().LoginName = AUser;
    f.Session().LoginPassword = u"demo"_s;
    f.Session().LoginDatabase = ADatabase;
    f.Session().LoginLanding = ALanding;
    f.Session().LoginProtocol = TTALNLoginProtocol::tlpRest;
    // The server's REST scheme is stored upper-cased in the session's LoginHTTP field.
    f.Session().LoginHTTP = m_server.restScheme().toUpper();
    f.Session().LoginHost = m_server.host();
    f.Session().LoginPort = QString::number(m_server.restPort());
    f.Session().LoginProfile = u"Demo"_s;
    TLogin::Login(f.Context());
    settle();
}

void SignedInWindow::settle()
{
    // A job's completion step may start another, so a single zero count can be a gap between two
    // jobs; the loop needs three quiet checks in a row, 30 ms apart, and any running job resets
    // the count to 0.
    for (int quiet = 0; quiet < 3;) {
        QTRY_VERIFY_WITH_TIMEOUT(TRequestJobs::RunningCount() == 0, 30000);
        QTest::qWait(30);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
}

void SignedInWindow::tap(const QString& AList, const QString& ATitle)
{
    TTileListView* list = m_shell.tiles(AList);
    const int row = rowOf(AList, ATitle);
    QVERIFY2(row >= 0, qPrintable(u"no tile "_s + ATitle));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // An invalid rectangle means the view gives the tile no place to click.
    QVERIFY(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

int SignedInWindow::rowOf(const QString& AList, const QString& ATitle) const
{
    const TTileModel& model = m_shell.tileModel(AList);
    for (int row = 0; row < model.Count(); ++row) {
        if (model.Tile(row).TileTitle == ATitle)
            return row;
    }
    return -1;
}

QStringList SignedInWindow::titles(const QString& AList) const
{
    const TTileModel& model = m_shell.tileModel(AList);
    QStringList result;
    for (int row = 0; row < model.Count(); ++row)
        result << model.Tile(row).TileTitle;
    return result;
}

QString SignedInWindow::takeError() const
{
    QMessageBox* box = m_shell.openBox(u"MessageError"_s);
    const QString text = box ? box->text() : QString();
    if (box)
        box->close();
    return text;
}

QString SignedInWindow::lastParameters(const QString& AMethod) const
{
    const std::vector<KorvexCall> calls = m_transport->Calls();
    // Scans from the newest call back, so the last call of AMethod wins; an empty string means it
    // was never called.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->method == AMethod)
            return QString::fromStdString(it->parameters.dump());
    }
    return QString();
}

QString SignedInWindow::lastResponseData(const QString& AMethod) const
{
    const std::vector<KorvexCall> calls = m_transport->Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->method == AMethod)
            return QString::fromStdString(it->responseData.dump());
    }
    return QString();
}

QString SignedInWindow::activePage() const
{
    QWidget* page = form().ActivePage();
    // Empty when the window has no active page.
    return page ? page->objectName() : QString();
}
