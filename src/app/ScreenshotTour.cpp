/*
 * Drives the main window through a fixed run of screens and writes a PNG of each into a folder.
 * RunScreenshotTour does the screens that need no server. When the demo server's host is known,
 * browseTour signs in and walks lists, a record, actions, sorting, a document, a graph and
 * settings. Each step works the screens directly, then waits with settle or waitForRequests before
 * Tour::save grabs the window. Results are folded into one flag with &=, so a failed picture does
 * not stop the tour but gives exit status 1.
 */
#include "ScreenshotTour.h"

#include "browse/TBrowseScreen.h"
#include "browse/TListBoxTALNSort.h"
#include "browse/TSortScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "navigation/TDatascope.h"
#include "reports/ReportsScreens.h"
#include "reports/TGraph.h"
#include "runner/RequestHost.h"
#include "runner/RequestJob.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/TFormMain.h"
#include "signin/TAgendasScreen.h"
#include "signin/TLogin.h"
#include "tiles/TTileModel.h"
#include "widgets/SlideDrawer.h"
#include "widgets/TListBoxTALNMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Lets layouts, timers and animations run for a moment.
void settle(int milliseconds = 250)
{
    // A local event loop keeps handling events, such as network replies and painting, while the
    // tour waits; the single-shot timer ends it.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The message box or prompt open over the window, if any.
QDialog* openBox(TFormMain& form)
{
    // Takes the first visible dialog among the window's children; a dialog parented elsewhere is
    // not found.
    for (QDialog* box : form.findChildren<QDialog*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// Waits until the requests under way and those they start have ended; false after 30 seconds.
bool waitForRequests()
{
    QElapsedTimer clock;
    clock.start();
    // Ends only after three checks in a row, 50 ms apart, find nothing running, so a reply that
    // starts a follow-up request resets the count. Example: running, idle, idle, running, idle,
    // idle, idle stops on the seventh check.
    for (int quiet = 0; quiet < 3 && clock.elapsed() < 30000;) {
        settle(50);
        quiet = TRequestJobs::RunningCount() == 0 ? quiet + 1 : 0;
    }
    return TRequestJobs::RunningCount() == 0;
}

// The window as the user sees it, with an open message box drawn over its middle.
QImage picture(TFormMain& form)
{
    QImage image = form.grab().toImage();
    if (QDialog* box = openBox(form)) {
        QPainter painter(&image);
        // Dims the whole window so the box stands out, then draws a faint one-pixel border around
        // it.
        painter.fillRect(image.rect(), QColor(0, 0, 0, 90));
        const QPixmap boxPicture = box->grab();
        // Centred across and a third of the way down. Example: a 480-wide window and a 300-wide
        // box give x = (480 - 300) / 2 = 90.
        const QPoint at((image.width() - boxPicture.width()) / 2, (image.height() - boxPicture.height()) / 3);
        painter.fillRect(QRect(at, boxPicture.size()).adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 60));
        painter.drawPixmap(at, boxPicture);
    }
    return image;
}

class Tour final
{
public:
    Tour(TFormMain& form, QString folder) : m_form(form), m_folder(std::move(folder)) {}

    bool save(const QString& name)
    {
        settle();
        const QString path = QDir(m_folder).filePath(name + u".png"_s);
        if (!picture(m_form).save(path)) {
            std::fprintf(stderr, "tarvik-lens: could not write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

    void hideBubbles()
    {
        for (QWidget* control : m_form.findChildren<QWidget*>()) {
            // Matched through the meta-object, so subclasses of TTALNHelp are hidden too.
            if (control->inherits("TTALNHelp"))
                control->hide();
        }
    }

private:
    TFormMain& m_form;
    QString m_folder;
};

// Finds an agenda tile by its exact title; returns -1 when no tile has it.
int agendaRow(TFormMain& form, const QString& title)
{
    const TTileModel& model = form.Find<TAgendasScreen>()->Model();
    for (int row = 0; row < model.Count(); ++row) {
        if (model.Tile(row).TileTitle == title)
            return row;
    }
    return -1;
}

// Signed in to the demo server of this process: a browse list, the record limit's prompt and a datascope tree.
bool browseTour(TFormMain& form, Tour& tour)
{
    const TAppOptions& options = form.Context().Options();
    TSession& session = form.Session();
    // Fills the session as the sign-in screen would, with the demo server's host and REST port
    // taken from the options set at startup.
    session.LoginName = u"host"_s;
    session.LoginPassword = u"demo"_s;
    session.LoginDatabase = u"DEMO_FIRMA"_s;
    session.LoginProtocol = TTALNLoginProtocol::tlpRest;
    session.LoginHTTP = u"HTTP"_s;
    session.LoginHost = options.demoHost;
    session.LoginPort = QString::number(options.demoRestPort);
    session.LoginProfile = u"Demo REST"_s;
    TScreenContext& context = form.Context();
    TLogin::Login(context);
    // Returns false when the sign-in requests do not end within 30 seconds or leave a box open;
    // the caller then reports that the demo screens could not be reached.
    if (!waitForRequests() || openBox(form))
        return false;

    TLogin::lbAgendasItemClick(context, agendaRow(form, u"Organizace"_s));
    bool ok = waitForRequests();
    ok &= tour.save(u"09-browse-list"_s);

    // The detail of an organisation with a logo: the picture, the name as its title, links, a date.
    auto* browse = form.Find<TBrowseScreen>();
    if (TTALNListViewBrowse* list = browse->ListViewBrowse()) {
        const TBrowseTable& table = list->MemTable();
        const int logo = table.FindField(u"Logo");
        // Falls back to the first record when no logo is a PNG. The PNG signature has one byte
        // before the letters PNG, hence mid(1, 3).
        int recNo = 1;
        for (int candidate = 1; candidate <= table.RecordCount() && logo >= 0; ++candidate) {
            const auto* bytes = std::get_if<QByteArray>(&table.Value(candidate, logo));
            if (bytes && bytes->mid(1, 3) == "PNG") {
                recNo = candidate;
                break;
            }
        }
        browse->ListViewBrowse1LVItemClick(recNo);
        ok &= tour.save(u"13-record-detail"_s);
        form.Backtrack();
    }

    // The browse's action drawer over two ticked organisations, and the parameter form of one of its actions.
    if (TTALNListViewBrowse* list = browse->ListViewBrowse()) {
        browse->btnBrowseEditClick();
        list->SetChecked(1, true);
        list->SetChecked(2, true);
        // Zero duration opens the drawer at once, so the picture does not catch it mid-slide.
        browse->ActionDrawer()->setAnimationDuration(0);
        browse->ActionDrawer()->ShowMaster();
        ok &= tour.save(u"19-action-menu"_s);
        if (QListWidgetItem* entry = browse->ActionList()->FindCommand(u"Upravit údaje organizace"_s))
            browse->ActionList()->handlers().OnActionClick(entry);
        ok &= waitForRequests();
        ok &= tour.save(u"20-parameter-form"_s);
        form.Backtrack(); // cancels the form on the server
        ok &= waitForRequests();
        browse->btnBrowseEditClick();
    }

    // The sort screen with two columns ticked, one of them descending.
    browse->btnBrowseSortClick();
    TListBoxTALNSort* order = form.Find<TSortScreen>()->lbOrder();
    order->SetOrderSettings(u"F.Nazev ASC,F.Obrat DESC"_s);
    ok &= tour.save(u"14-sort-screen"_s);
    form.Backtrack();
    form.Backtrack();

    // A received invoice whose scan is a PDF, shown in place.
    TLogin::lbAgendasItemClick(context, agendaRow(form, u"Faktury přijaté"_s));
    ok &= waitForRequests();
    if (TTALNListViewBrowse* list = browse->ListViewBrowse()) {
        const TBrowseTable& table = list->MemTable();
        const int scan = table.FindField(u"Sken");
        for (int recNo = 1; recNo <= table.RecordCount() && scan >= 0; ++recNo) {
            const auto* bytes = std::get_if<QByteArray>(&table.Value(recNo, scan));
            // Only a value that starts with the PDF header is opened; when no record has one, this
            // picture is skipped and no step fails.
            if (bytes && bytes->startsWith("%PDF")) {
                browse->ListViewBrowse1LVItemClick(recNo);
                settle(800); // the pages are drawn in the background
                ok &= tour.save(u"15-document-in-place"_s);
                form.Backtrack();
                break;
            }
        }
    }
    form.Backtrack();

    // Sets the record limit before the agenda is opened so that the limit's prompt can be
    // pictured; the prompt is then declined, and any box that follows is closed.
    session.BrowseLimit = 500;
    TLogin::lbAgendasItemClick(context, agendaRow(form, u"Faktury vydané"_s));
    ok &= waitForRequests();
    ok &= tour.save(u"10-record-limit"_s);
    if (QDialog* prompt = openBox(form))
        prompt->reject();
    settle();
    if (QDialog* declined = openBox(form))
        declined->close();
    settle();

    TLogin::lbAgendasItemClick(context, agendaRow(form, u"Reporting"_s));
    ok &= waitForRequests();
    TDatascope::DatascopeItemClick(context, 0); // Obchod
    ok &= waitForRequests();
    ok &= tour.save(u"11-datascope-tree"_s);

    // A graph the server drew, fitted to the screen.
    session.GraphID = u"1"_s;
    session.FilterID = u"0"_s;
    form.Find<TGraphScreen>()->SetGraphName(u"Tržby po měsících"_s);
    TGraph::GetGraph(context, session.GraphID, session.FilterID);
    ok &= waitForRequests();
    ok &= tour.save(u"16-graph"_s);

    context.Commands().Run(TMainMenuCommand::SystemSettings);
    ok &= waitForRequests();
    ok &= tour.save(u"17-system-parameters"_s);

    context.Commands().Run(TMainMenuCommand::About);
    ok &= waitForRequests();
    ok &= tour.save(u"18-about"_s);
    // Every save and wait after sign-in adds to ok, and a failure there still lets the remaining
    // steps run.
    return ok;
}

} // namespace

int RunScreenshotTour(TFormMain& form, const QString& folder)
{
    // mkpath also succeeds for a folder that already exists, so pictures from an earlier run are
    // overwritten by name.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tarvik-lens: could not create %s\n", qPrintable(folder));
        return 1;
    }
    Tour tour(form, folder);
    form.TarvikMenu()->setAnimationDuration(0);
    settle(500);
    bool ok = true;

    // A message box already open after 500 ms is taken as the first-start question. Answering Yes
    // leads to the help picture, whose bubbles are then hidden so they do not cover later
    // pictures.
    if (auto* question = qobject_cast<QMessageBox*>(openBox(form))) {
        ok &= tour.save(u"01-first-start"_s);
        if (QAbstractButton* yes = question->button(QMessageBox::Yes))
            yes->click();
        ok &= tour.save(u"02-profiles-help"_s);
        tour.hideBubbles();
    }

    form.TarvikMenu()->ShowMaster();
    ok &= tour.save(u"03-main-menu"_s);
    form.TarvikMenu()->HideMaster();
    form.Context().Commands().Run(TMainMenuCommand::AppSettings);
    ok &= tour.save(u"04-application-settings"_s);

    auto* language = form.findChild<QComboBox*>(u"cmbDefaultLanguage"_s);
    // Picks the third entry of the language box and sets the header from the translated text so it
    // follows the change; index 0 is restored afterwards.
    language->setCurrentIndex(2);
    form.Session().LoginBrowse = form.Text(u"xLensNastaveniAplikace"_s);
    form.RefreshHeader();
    ok &= tour.save(u"05-application-settings-english"_s);
    language->setCurrentIndex(0);

    // The session fields are filled by hand and the pages switched, so the header and menu look
    // signed in without a server.
    form.Session().LoginProfile = u"Demo ERP"_s;
    form.Session().LoginDatascope = u"Prodej"_s;
    form.Session().LoginBrowse = u"Faktury vydané"_s;
    form.SetActivePage(form.Page(u"TabItemAgendas"));
    form.SetActivePage(form.Page(u"TabItemBrowse"));
    form.RefreshHeader();
    form.TarvikMenu()->ShowMaster();
    ok &= tour.save(u"06-menu-after-sign-in"_s);
    form.TarvikMenu()->HideMaster();

    form.Requests().ShowLoading(form.Text(u"xLensRequestingServer"_s));
    ok &= tour.save(u"07-loading"_s);
    form.Requests().HideLoading();

    // Without the demo server (no --demo) there are no records to show.
    if (!form.Context().Options().demoHost.isEmpty()) {
        // Cleared so the header in browseTour's pictures does not keep the values set above.
        form.Session().LoginDatascope.clear();
        form.Session().LoginBrowse.clear();
        if (!browseTour(form, tour)) {
            std::fprintf(stderr, "tarvik-lens: the demo server's screens could not be reached\n");
            ok = false;
        }
    }

    form.SetActivePage(form.Page(u"TabItemProfiles"));
    form.resize(900, 420);
    ok &= tour.save(u"08-wide-window"_s);

    // A question in the interface language, its buttons included: deleting a profile.
    form.resize(480, 720);
    form.Context().Commands().Run(TMainMenuCommand::EditProfiles);
    form.Context().Commands().Run(TMainMenuCommand::ProfileDelete);
    ok &= tour.save(u"12-question-in-czech"_s);
    if (auto* question = qobject_cast<QMessageBox*>(openBox(form)))
        question->button(QMessageBox::No)->click();

    form.close();
    // Returns 0 only when ok survived every step; any failed save, wait or demo walk gives 1.
    return ok ? 0 : 1;
}
