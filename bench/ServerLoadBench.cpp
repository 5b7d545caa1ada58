// Load on the demo server over each transport: 4 concurrent clients of 200 requests each against one client of
// 200 requests measured in the same run, with the demo ERP behind both. Reports the errors (none allowed), the
// requests per second against the single client's (for information: on a shared machine it varies too much
// for a target), and the resident memory of the process (server and clients) before the load and after it,
// once the caches were filled by a warm-up. Exits with 1 when a target is missed.

#include "BenchReport.h"
#include "net/DemoServer.h"
#include "ProcessMemory.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"

#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Clients = 4;
constexpr int RequestsPerClient = 200;
// What the process may hold more after the load than before it, the caches being full before. Not zero: the
// allocator keeps freed memory in per-thread arenas, and each run starts new client threads (with a trivial
// handler the same load stays within 1%; a leak of one browse answer per request would be gigabytes).
constexpr double MaxMemoryGrowth = 0.2;

// Errors of a run, with the first message to show.
struct Errors
{
    std::atomic<int> count{0};
    std::mutex mutex;
    std::string first;

    void add(const std::string& message)
    {
        if (count++ == 0) {
            const std::lock_guard lock(mutex);
            first = message;
        }
    }
};

// One client's session: signs in, opens the database and then makes requests of the kinds a user's screens
// make, each answer checked as the client checks it.
class Client final
{
public:
    Client(const DemoServer& server, TTALNLoginProtocol protocol, Errors& errors) : m_errors(errors)
    {
        m_connection.LoginProtocol = protocol;
        m_connection.LoginHTTP = server.restScheme().toUpper();
        m_connection.LoginHost = server.host();
        m_connection.LoginPort =
            QString::number(protocol == TTALNLoginProtocol::tlpRest ? server.restPort() : server.tcpPort());
    }

    void run(int requests)
    {
        using namespace KorvexRequests;
        const auto login = call(Login(QString(), QStringLiteral("novak"), QStringLiteral("demo")));
        const auto* hash = dynamic_cast<const TTarvikResultString*>(login.get());
        if (hash == nullptr)
            return;
        m_hash = hash->Result;
        DeviceIdentity device{QString(), QStringLiteral("novak"), QStringLiteral("Linux"), QString(), QString()};
        (void)call(ChangeDatabase(QStringLiteral("DEMO_FIRMA"), device));
        BrowseQuery organisations;
        organisations.browseName = QStringLiteral("1");
        organisations.maxPocet = 200;
        const std::vector<KorvexRequest> mix = {GetMainTree(),   GetUserInfo(),      GetBrowse(organisations),
                                                GetDatascopes(), GetBrowseActions(), GetIcon(QStringLiteral("1"), QStringLiteral("DEMO_FIRMA"))};
        for (int i = 0; i < requests; ++i)
            (void)call(mix[std::size_t(i) % mix.size()]);
        (void)call(Logout());
    }

private:
    std::unique_ptr<TTarvikResult> call(const KorvexRequest& request)
    {
        try {
            auto result = m_connection.KorvexExecuteResult(m_hash, request.method, request.parameters);
            if (result->IsError || result->ResultType != TTarvikResultType::trtResult) {
                m_errors.add(request.method.toStdString() + ": " + result->ErrorMessage.toStdString());
                return nullptr;
            }
            return result;
        } catch (const KorvexError& error) {
            m_errors.add(request.method.toStdString() + ": " + error.message().toStdString());
            return nullptr;
        }
    }

    KorvexConnection m_connection;
    QString m_hash;
    Errors& m_errors;
};

struct RunFigures
{
    double requestsPerSecond = 0;
    int errors = 0;
    std::string firstError;
};

// `clients` clients on threads of their own, each making `requests` requests; the figure counts those only.
RunFigures runClients(const DemoServer& server, TTALNLoginProtocol protocol, int clients, int requests)
{
    Errors errors;
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] { Client(server, protocol, errors).run(requests); });
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RunFigures figures;
    figures.requestsPerSecond = double(clients) * double(requests + 3) / seconds;
    figures.errors = errors.count;
    figures.firstError = errors.first;
    return figures;
}

std::string perSecond(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f req/s", value);
    return text;
}

void measureTransport(BenchReport& report, const DemoServer& server, TTALNLoginProtocol protocol,
                      const std::string& name)
{
    const RunFigures single = runClients(server, protocol, 1, RequestsPerClient);
    const RunFigures concurrent = runClients(server, protocol, Clients, RequestsPerClient);
    for (const auto& [label, figures] : {std::pair{std::string("1 client"), &single},
                                         std::pair{std::to_string(Clients) + " clients", &concurrent}}) {
        report.addTarget(name + " errors, " + label, std::to_string(figures->errors), "0", double(figures->errors),
                         "== 0", figures->errors == 0);
        if (figures->errors != 0)
            std::fprintf(stderr, "%s, %s: first error: %s\n", name.c_str(), label.c_str(), figures->firstError.c_str());
    }
    const double ratio = concurrent.requestsPerSecond / single.requestsPerSecond;
    report.addInfo(name + " " + std::to_string(Clients) + "x" + std::to_string(RequestsPerClient) +
                       " requests/s / 1 client's",
                   perSecond(concurrent.requestsPerSecond), perSecond(single.requestsPerSecond), ratio);
}

} // namespace

int main(int argc, char* argv[])
{
    // The demo ERP draws its pictures with fonts, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DemoServerOptions options;
    options.restPort = 0;
    options.tcpPort = 0;
    DemoServer server(options);
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "bench_server_load: %s\n", error.toUtf8().constData());
        return 2;
    }

    // A warm-up of the same load fills what the server keeps for later requests (pictures, answers) and what
    // the allocator keeps for each of its worker threads.
    for (const auto protocol : {TTALNLoginProtocol::tlpRest, TTALNLoginProtocol::tlpDataSnap}) {
        (void)runClients(server, protocol, 1, RequestsPerClient);
        (void)runClients(server, protocol, Clients, RequestsPerClient);
    }
    ProcessMemory::ReleaseFree();
    const std::size_t before = ProcessMemory::Resident();

    BenchReport report("bench_server_load (" + std::to_string(Clients) + " clients x " +
                       std::to_string(RequestsPerClient) + " requests against 1 client)");
    measureTransport(report, server, TTALNLoginProtocol::tlpRest, "REST");
    measureTransport(report, server, TTALNLoginProtocol::tlpDataSnap, "TCP");

    ProcessMemory::ReleaseFree();
    const std::size_t after = ProcessMemory::Resident();
    const double growth = (double(after) - double(before)) / double(before);
    report.addInfo("resident memory before the load", BenchReport::megabytes(double(before)));
    report.addTarget("resident memory after the load / before", BenchReport::megabytes(double(after)),
                     BenchReport::megabytes(double(before)), double(after) / double(before),
                     BenchReport::limit("<=", 1.0 + MaxMemoryGrowth), growth <= MaxMemoryGrowth);
    server.Stop();
    report.print();
    return report.allTargetsMet() ? 0 : 1;
}
