#include "ScreenshotTour.h"

#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "shell/TFormMain.h"
#include "widgets/SlideDrawer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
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
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QMessageBox* openBox(TFormMain& form)
{
    for (QMessageBox* box : form.findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// The window as the user sees it, with an open message box drawn over its middle.
QImage picture(TFormMain& form)
{
    QImage image = form.grab().toImage();
    if (QMessageBox* box = openBox(form)) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(0, 0, 0, 90));
        const QPixmap boxPicture = box->grab();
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
            if (control->inherits("TTALNHelp"))
                control->hide();
        }
    }

private:
    TFormMain& m_form;
    QString m_folder;
};

} // namespace

int RunScreenshotTour(TFormMain& form, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tarvik-lens: could not create %s\n", qPrintable(folder));
        return 1;
    }
    Tour tour(form, folder);
    form.TarvikMenu()->setAnimationDuration(0);
    settle(500);
    bool ok = true;

    if (QMessageBox* question = openBox(form)) {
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
    language->setCurrentIndex(2);
    form.Session().LoginBrowse = form.Text(u"xLensNastaveniAplikace"_s);
    form.RefreshHeader();
    ok &= tour.save(u"05-application-settings-english"_s);
    language->setCurrentIndex(0);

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

    form.SetActivePage(form.Page(u"TabItemProfiles"));
    form.resize(900, 420);
    ok &= tour.save(u"08-wide-window"_s);

    // A question in the interface language, its buttons included: deleting a profile.
    form.resize(480, 720);
    form.Context().Commands().Run(TMainMenuCommand::EditProfiles);
    form.Context().Commands().Run(TMainMenuCommand::ProfileDelete);
    ok &= tour.save(u"09-question-in-czech"_s);
    if (QMessageBox* question = openBox(form))
        question->button(QMessageBox::No)->click();

    form.close();
    return ok ? 0 : 1;
}
