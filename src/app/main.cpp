#include "AppArguments.h"
#include "AppScreens.h"
#include "net/DemoServer.h"
#include "portal/wsTranslationPortal.h"
#include "ScreenshotTour.h"
#include "shell/TFormMain.h"
#include "storage/DataFolder.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"tarvik-lens"_s);
    QApplication::setApplicationDisplayName(u"TARVIK Lens"_s);
    QApplication::setApplicationVersion(QStringLiteral(LENS_VERSION));
    QApplication::setOrganizationName(u"TARVIK"_s);

    // The translation portal's interface is declared once, before any window exists.
    wsTranslationPortal::RegisterTypes();

    const TAppArguments arguments = ParseAppArguments(QApplication::arguments());
    if (!arguments.helpText.isEmpty()) {
        std::fputs(arguments.helpText.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "tarvik-lens: %s\n", qPrintable(arguments.error));
        return 2;
    }

    // Installed before anything slow starts, so an early request to end is held until the window can close.
    TTerminationSignals termination;

    // The demo server runs on its own thread (the client may call it synchronously from the UI thread) and
    // outlives the window.
    std::unique_ptr<DemoServer> demoServer;
    if (arguments.demo) {
        DemoServerOptions serverOptions;
        serverOptions.restPort = 0;
        serverOptions.tcpPort = 0;
        demoServer = std::make_unique<DemoServer>(serverOptions);
        QString error;
        if (!demoServer->Start(&error)) {
            std::fprintf(stderr, "tarvik-lens: the demo server did not start: %s\n", qPrintable(error));
            return 1;
        }
    }

    TAppOptions options;
    options.fullScreen = arguments.fullScreen;
    options.dataFolder = !arguments.dataDir.isEmpty() ? arguments.dataDir
                         : arguments.demo             ? DataFolder::DemoPath()
                                                      : DataFolder::DefaultPath();

    if (demoServer) {
        options.demoHost = demoServer->host();
        options.demoRestPort = demoServer->restPort();
        options.demoTcpPort = demoServer->tcpPort();
    }

    TFormMain form(options, AppScreenModules());
    // A request to end the program closes the window the same way the user does (the settings are written), and
    // ends the program even when a message box is still open beside it.
    QObject::connect(&termination, &TTerminationSignals::terminationRequested, &form, [&form] {
        form.close();
        QCoreApplication::quit();
    });
    form.show();
    if (demoServer) {
        std::printf("tarvik-lens: demo server at %s, REST port %u, TCP port %u; data folder %s\n",
                    qPrintable(demoServer->host()), unsigned(demoServer->restPort()), unsigned(demoServer->tcpPort()),
                    qPrintable(QDir::toNativeSeparators(options.dataFolder)));
        std::fflush(stdout);
    }
    if (!arguments.screenshotDir.isEmpty())
        return RunScreenshotTour(form, arguments.screenshotDir);
    return QApplication::exec();
}
