// korvex-demo-server: the demo Korvex application server as a program; it serves until SIGINT or SIGTERM.
#include "net/DemoServer.h"
#include "net/DemoServerArguments.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end of the pipe that turns a signal into an event of the main loop.
int signalPipe[2] = {-1, -1};

extern "C" void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Quits the application on SIGINT or SIGTERM; the server then stops cleanly as main() returns.
bool quitOnStopSignals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The demo ERP draws its pictures with fonts, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvex-demo-server"));

    const DemoServerArguments parsed = ParseDemoServerArguments(QCoreApplication::arguments().mid(1));
    if (const auto* usage = std::get_if<DemoServerUsage>(&parsed)) {
        print(stdout, usage->text);
        return 0;
    }
    if (const auto* error = std::get_if<DemoServerArgumentError>(&parsed)) {
        print(stderr, QStringLiteral("korvex-demo-server: %1\n\n%2").arg(error->message, DemoServerUsageText()));
        return 2;
    }
    const auto& options = std::get<DemoServerOptions>(parsed);
    if (!quitOnStopSignals(app)) {
        print(stderr, QStringLiteral("korvex-demo-server: cannot watch for stop signals\n"));
        return 1;
    }

    DemoServer server(options);
    QString error;
    if (!server.Start(&error)) {
        print(stderr, QStringLiteral("korvex-demo-server: %1\n").arg(error));
        return 1;
    }
    QString where = QStringLiteral("korvex-demo-server: REST %1://%2:%3/datasnap/rest/TTarvikMethods\n"
                                   "korvex-demo-server: TCP  %2:%4\n")
                        .arg(server.restScheme(), options.host)
                        .arg(server.restPort())
                        .arg(server.tcpPort());
    if (!options.logFile.isEmpty())
        where += QStringLiteral("korvex-demo-server: logging requests to %1\n").arg(options.logFile);
    where += QStringLiteral("korvex-demo-server: serving; stop with Ctrl+C\n");
    print(stdout, where);

    const int status = QCoreApplication::exec();
    server.Stop();
    print(stdout, QStringLiteral("korvex-demo-server: stopped\n"));
    return status;
}
