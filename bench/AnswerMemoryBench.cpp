// Memory of receiving answers, each figure a ratio to the bytes concerned, measured in the same run: what a
// claimed length commits before its bytes arrive, and the peak while a large string answer is received and
// decoded, over REST and the TCP transport. The server runs in a child process (this program with --serve),
// so only the client's memory is counted. Exits with 1 when a target is missed.

#include "AnswerServer.h"
#include "BenchReport.h"
#include "ProcessMemory.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexTransport.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t ClaimedBytes = MaxAnswerBytes; // the most a server may announce
constexpr std::size_t LargeBytes = std::size_t(200) << 20;
constexpr std::size_t WarmUpBytes = std::size_t(1) << 20;

constexpr double MaxClaimCommitted = 0.1;
constexpr double MaxReceivePeak = 2.5;
// The text of the string is UTF-16, two bytes for each of the answer's: that much it must take.
constexpr double MaxDecodePeak = 2.5;

// The child process serving one connection.
class ServedAnswer final
{
public:
    ServedAnswer(const char* wire, const char* play, std::size_t bytes)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--serve"), QString::fromLatin1(wire), QString::fromLatin1(play),
                         QString::number(bytes)});
        if (!m_process.waitForReadyRead(10000))
            throw std::runtime_error("the answer server did not start");
        bool ok = false;
        m_port = m_process.readLine().trimmed().toUShort(&ok);
        if (!ok)
            throw std::runtime_error("the answer server gave no port");
    }
    ~ServedAnswer()
    {
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    ServedAnswer(const ServedAnswer&) = delete;
    ServedAnswer& operator=(const ServedAnswer&) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

struct Wire
{
    const char* name;   // as the report shows it
    const char* served; // as the server takes it
    TTALNLoginProtocol protocol;
};

std::unique_ptr<KorvexConnection> connectionTo(const Wire& wire, quint16 port, std::chrono::milliseconds timeout)
{
    auto connection = std::make_unique<KorvexConnection>();
    connection->LoginProtocol = wire.protocol;
    connection->LoginHost = QStringLiteral("127.0.0.1");
    connection->LoginPort = QString::number(port);
    connection->setTimeout(timeout);
    return connection;
}

std::size_t growth(std::size_t after, std::size_t before)
{
    return after > before ? after - before : 0;
}

// The first call of a transport sets up what every later call shares; it is not what an answer costs.
void warmUp(const Wire& wire)
{
    const ServedAnswer served(wire.served, "large", WarmUpBytes);
    const auto connection = connectionTo(wire, served.port(), 10s);
    (void)connection->KorvexExecuteResult(QString(), QStringLiteral("Bench"));
}

// A server announces the largest answer allowed, sends a few bytes and stalls: the memory the client holds for
// the claim while it waits.
void measureClaim(BenchReport& report, const Wire& wire)
{
    const ServedAnswer served(wire.served, "claim", ClaimedBytes);
    const auto connection = connectionTo(wire, served.port(), 3s);
    ProcessMemory::ReleaseFree();
    const std::size_t before = ProcessMemory::Resident();
    std::thread call([&] {
        try {
            (void)connection->KorvexExecute(QString(), QStringLiteral("Bench"));
        } catch (const KorvexError&) {
        }
    });
    std::this_thread::sleep_for(1500ms); // the claim has long arrived; the time-out is still far
    const std::size_t held = growth(ProcessMemory::Resident(), before);
    call.join();
    const double ratio = double(held) / double(ClaimedBytes);
    report.addTarget(std::string(wire.name) + ": resident growth while a claimed answer stalls / bytes claimed",
                     BenchReport::megabytes(double(held)), BenchReport::megabytes(double(ClaimedBytes)), ratio,
                     BenchReport::limit("<=", MaxClaimCommitted), ratio <= MaxClaimCommitted);
}

void addPeak(BenchReport& report, const std::string& measure, std::optional<std::size_t> peak, double limit)
{
    const std::string size = BenchReport::megabytes(double(LargeBytes));
    if (!peak) {
        report.addTarget(measure, "unknown: /proc/self/clear_refs is not writable", size, 0.0,
                         BenchReport::limit("<=", limit), false);
        return;
    }
    const double ratio = double(*peak) / double(LargeBytes);
    report.addTarget(measure, BenchReport::megabytes(double(*peak)), size, ratio, BenchReport::limit("<=", limit),
                     ratio <= limit);
}

// A large string answer received whole, then decoded into its result: the peak of each step over what was
// resident before it, as the browse benchmark counts its decode.
void measureLarge(BenchReport& report, const Wire& wire)
{
    const ServedAnswer served(wire.served, "large", LargeBytes);
    const auto connection = connectionTo(wire, served.port(), 30s);

    ProcessMemory::ReleaseFree();
    const std::size_t beforeCall = ProcessMemory::Resident();
    bool peakKnown = ProcessMemory::ResetPeak();
    JsonText answer = connection->KorvexExecute(QString(), QStringLiteral("Bench"));
    const std::size_t receivePeak = growth(ProcessMemory::Peak(), beforeCall);
    addPeak(report, std::string(wire.name) + ": peak resident growth receiving a string answer / answer size",
            peakKnown ? std::optional(receivePeak) : std::nullopt, MaxReceivePeak);

    ProcessMemory::ReleaseFree();
    const std::size_t beforeDecode = ProcessMemory::Resident();
    peakKnown = ProcessMemory::ResetPeak();
    auto result = KorvexConnection::ResultFromAnswer(answer);
    const std::size_t decodePeak = growth(ProcessMemory::Peak(), beforeDecode);
    const auto* string = dynamic_cast<const TTarvikResultString*>(result.get());
    if (string == nullptr || std::size_t(string->Result.size()) + AnswerServer::StringAnswerOverhead() != LargeBytes)
        throw std::runtime_error("the large answer did not decode into its whole string");
    addPeak(report, std::string(wire.name) + ": peak resident growth decoding it / answer size",
            peakKnown ? std::optional(decodePeak) : std::nullopt, MaxDecodePeak);
    // The whole call as a screen makes it: the answer received, then decoded beside it.
    report.addInfo(std::string(wire.name) + ": peak resident growth of the call and the decoding / answer size",
                   BenchReport::megabytes(double(std::max(receivePeak, growth(beforeDecode + decodePeak, beforeCall)))),
                   BenchReport::megabytes(double(LargeBytes)),
                   double(std::max(receivePeak, growth(beforeDecode + decodePeak, beforeCall))) / double(LargeBytes));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::string_view(argv[1]) == "--serve")
        return AnswerServer::ServeFromArguments(argv[2], argv[3], argv[4]);
    QCoreApplication app(argc, argv);
    try {
        BenchReport report("bench_answer_memory (figures against the bytes concerned)");
        const Wire wires[] = {{"REST", "http", TTALNLoginProtocol::tlpRest},
                              {"TCP", "tcp", TTALNLoginProtocol::tlpDataSnap}};
        for (const Wire& wire : wires) {
            warmUp(wire);
            measureClaim(report, wire);
            measureLarge(report, wire);
        }
        report.print();
        return report.allTargetsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_answer_memory: %s\n", error.what());
        return 2;
    }
}
