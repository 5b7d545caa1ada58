// The CSV export of the demo server's 20,000-row browse of issued invoices against the client's time to decode
// the answer that brought it, both measured in the same run: exporting what is on screen must not take longer
// than receiving it did. Exits with 1 when the target is missed.

#include "BenchReport.h"
#include "DemoErpSession.h"
#include "MedianTime.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "erp/DemoErp.h"
#include "protocol/JsonText.h"
#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int Rows = 20000;
constexpr int Runs = 5;
constexpr double MaxExportToDecode = 1.0;

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The exports go to a documents folder of the benchmark's own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    QGuiApplication app(argc, argv);
    try {
        DemoErpOptions options;
        options.rows = Rows;
        DemoErp erp(options);
        const QString hash = DemoErpSession::SignIn(erp);
        KorvexRequests::BrowseQuery query;
        query.browseName = QStringLiteral("29");
        query.maxPocet = Rows;
        const AnswerText answer = erp.Answer(DemoErpSession::RequestOf(hash, KorvexRequests::GetBrowse(query)));
        const JsonText json = JsonText::copyOf(answer.text());
        const auto browse = DemoErpSession::DecodeBrowse(json, Rows);
        const ResultTable& table = *browse->Result->QueryBrowse;
        const QString path = TListViewItemTALNBrowse::DataSetToCSV(table, u';');
        std::printf("browse answer: %d rows, %s; CSV file %s\n", Rows,
                    BenchReport::megabytes(double(json.text().size())).c_str(),
                    BenchReport::megabytes(double(QFile(path).size())).c_str());
        std::fflush(stdout);

        const auto [decoded, exported, text] = MedianSeconds(
            Runs, [&] { return DemoErpSession::DecodeBrowse(json, Rows); },
            [&] { return TListViewItemTALNBrowse::DataSetToCSV(table, u';'); },
            [&] { return TListViewItemTALNBrowse::CsvText(table, u';'); });

        BenchReport report("bench_browse_export (median of " + std::to_string(Runs) + " runs)");
        report.addTarget("CSV export to a file / decode of the browse answer", BenchReport::milliseconds(exported),
                         BenchReport::milliseconds(decoded), exported / decoded,
                         BenchReport::limit("<=", MaxExportToDecode), exported <= MaxExportToDecode * decoded);
        report.addInfo("  of which the CSV text / decode", BenchReport::milliseconds(text),
                       BenchReport::milliseconds(decoded), text / decoded);
        report.print();
        return report.allTargetsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_browse_export: %s\n", error.what());
        return 2;
    }
}
