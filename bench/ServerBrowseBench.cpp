// The demo server's time to produce the 20,000-row browse of issued invoices against the client's time to
// decode that answer, both measured in the same run: the server must not be the slow side of a demo. Exits
// with 1 when a target is missed.

#include "BenchReport.h"
#include "DemoErpSession.h"
#include "erp/DemoErp.h"
#include "MedianTime.h"
#include "protocol/JsonText.h"
#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"

#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int Rows = 20000;
constexpr int Runs = 5;
constexpr double MaxProduceToDecode = 2.0;

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        DemoErpOptions options;
        options.rows = Rows;
        DemoErp erp(options);
        const QString hash = DemoErpSession::SignIn(erp);

        // Each run asks with another record limit above the row count: the same answer, never one the server
        // kept from before.
        int run = 0;
        AnswerText answer;
        const auto produce = [&] {
            KorvexRequests::BrowseQuery query;
            query.browseName = QStringLiteral("29");
            query.maxPocet = 100000 + run++;
            answer = erp.Answer(DemoErpSession::RequestOf(hash, KorvexRequests::GetBrowse(query)));
            return answer.size();
        };
        (void)produce();
        const JsonText json = JsonText::copyOf(answer.text());
        (void)DemoErpSession::DecodeBrowse(json, Rows);
        std::printf("browse answer: %d rows, %s\n", Rows, BenchReport::megabytes(double(json.text().size())).c_str());
        std::fflush(stdout);

        const auto [produced, decoded] = MedianSeconds(Runs, produce, [&] { return DemoErpSession::DecodeBrowse(json, Rows); });
        // The same request again is answered from what the server kept.
        KorvexRequests::BrowseQuery again;
        again.browseName = QStringLiteral("29");
        again.maxPocet = 100000;
        const auto [repeated] = MedianSeconds(Runs, [&] { return erp.Answer(DemoErpSession::RequestOf(hash, KorvexRequests::GetBrowse(again))).size(); });

        BenchReport report("bench_server_browse (median of " + std::to_string(Runs) + " runs)");
        report.addTarget("server produces the browse answer / client decodes it", BenchReport::milliseconds(produced),
                         BenchReport::milliseconds(decoded), produced / decoded,
                         BenchReport::limit("<=", MaxProduceToDecode), produced <= MaxProduceToDecode * decoded);
        report.addInfo("server answers the same request again / client decodes it", BenchReport::milliseconds(repeated),
                       BenchReport::milliseconds(decoded), repeated / decoded);
        report.print();
        return report.allTargetsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_server_browse: %s\n", error.what());
        return 2;
    }
}
