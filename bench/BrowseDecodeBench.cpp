// Decoding speed and memory of a 20,000-row browse answer, and the speed of the table writer and of the
// request body escaping, each figure against a baseline measured in the same run. Exits with 1 when a target
// is missed.

#include "BenchReport.h"
#include "BrowseAnswer.h"
#include "MedianTime.h"
#include "ParameterObject.h"
#include "ProcessMemory.h"
#include "SimdjsonWalk.h"
#include "protocol/DataSetCodec.h"
#include "protocol/JsonText.h"
#include "protocol/ResultTypes.h"
#include "protocol/ValueEscaping.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QThread>
#include <simdjson.h>
#include <stdexcept>
#include <string>

namespace {

constexpr int Rows = 20000;
constexpr int Columns = 20; // every generated browse has these
constexpr int Runs = 7;
constexpr std::size_t ParameterBytes = std::size_t(20) << 20;

constexpr double MaxDecodeToFloor = 2.5;
constexpr double MinQtToDecode = 5.0;
constexpr double MaxRetainedToAnswer = 1.0;
constexpr double MaxPeakToAnswer = 2.5;
constexpr double MinWriterMBps = 150.0;
constexpr double MinEscapingMBps = 200.0;

std::unique_ptr<TTarvikResultBrowse> decodeBrowse(const JsonText& json)
{
    if (TTarvikResult::GetResultDataTypeJSON(json.text()) != TTarvikDataType::tdtBrowse)
        throw std::runtime_error("the generated answer is not recognised as a browse");
    return TTarvikResultBrowse::CreateFromJSON(json);
}

const ResultTable& decodedTable(const TTarvikResultBrowse& result)
{
    if (!result.Result || !result.Result->QueryBrowse)
        throw std::runtime_error("the decoded browse has no table");
    const ResultTable& table = *result.Result->QueryBrowse;
    if (table.RecordCount() != Rows || table.fieldCount() != Columns) {
        throw std::runtime_error("the decoded table has " + std::to_string(table.RecordCount()) +
                                 " rows and " + std::to_string(table.fieldCount()) + " fields");
    }
    return table;
}

struct MemoryGrowth
{
    // Over the resident size before the decode, once free memory went back to the system.
    std::size_t resident = 0;
    // The high-water mark over the resident size before the decode; unknown without clear_refs.
    std::optional<std::size_t> peak;
};

// Resident memory around one decode whose result is kept in `result`.
MemoryGrowth measureDecodeMemory(const JsonText& json, std::unique_ptr<TTarvikResultBrowse>& result)
{
    ProcessMemory::ReleaseFree();
    const std::size_t before = ProcessMemory::Resident();
    const bool peakReset = ProcessMemory::ResetPeak();
    result = decodeBrowse(json);
    const std::size_t peak = ProcessMemory::Peak();
    ProcessMemory::ReleaseFree();
    const std::size_t after = ProcessMemory::Resident();
    MemoryGrowth growth;
    growth.resident = after > before ? after - before : 0;
    if (peakReset)
        growth.peak = peak > before ? peak - before : 0;
    return growth;
}

// The first decode in the process shows the peak with everything the decoder allocates for the first time; it
// may keep buffers for later answers, so what the table itself holds is measured on a second decode.
std::unique_ptr<TTarvikResultBrowse> measureMemory(BenchReport& report, const JsonText& json)
{
    const auto answerBytes = double(json.text().size());
    const std::string answerSize = BenchReport::megabytes(answerBytes);
    const auto share = [answerBytes](std::size_t bytes) { return double(bytes) / answerBytes; };

    ProcessMemory::ReleaseFree();
    const std::size_t start = ProcessMemory::Resident();
    std::unique_ptr<TTarvikResultBrowse> result;
    const MemoryGrowth first = measureDecodeMemory(json, result);
    result.reset();
    ProcessMemory::ReleaseFree();
    const std::size_t end = ProcessMemory::Resident();
    const std::size_t keptByDecoder = end > start ? end - start : 0;
    // The parser grown for a large answer is freed once no request has used it for a moment.
    QThread::msleep(2500);
    ProcessMemory::ReleaseFree();
    const std::size_t settled = ProcessMemory::Resident();
    const std::size_t keptLater = settled > start ? settled - start : 0;
    const MemoryGrowth later = measureDecodeMemory(json, result);
    const ResultTable& table = decodedTable(*result);

    const std::string peakMeasure = "peak resident growth during the first decode / answer size";
    if (first.peak) {
        report.addTarget(peakMeasure, BenchReport::megabytes(double(*first.peak)), answerSize,
                         share(*first.peak), BenchReport::limit("<=", MaxPeakToAnswer),
                         share(*first.peak) <= MaxPeakToAnswer);
    } else {
        report.addTarget(peakMeasure, "unknown: /proc/self/clear_refs is not writable", answerSize, 0.0,
                         BenchReport::limit("<=", MaxPeakToAnswer), false);
    }
    if (later.peak) {
        report.addInfo("peak resident growth during a later decode / answer size",
                       BenchReport::megabytes(double(*later.peak)), answerSize, share(*later.peak));
    }
    report.addInfo("resident memory the decoder keeps after its result is freed / answer size",
                   BenchReport::megabytes(double(keptByDecoder)), answerSize, share(keptByDecoder));
    report.addInfo("  and 2.5 s later", BenchReport::megabytes(double(keptLater)), answerSize, share(keptLater));
    report.addTarget("resident memory held by the decoded table / answer size",
                     BenchReport::megabytes(double(later.resident)), answerSize, share(later.resident),
                     BenchReport::limit("<=", MaxRetainedToAnswer),
                     share(later.resident) <= MaxRetainedToAnswer);
    report.addInfo("ResultTable::memoryUsage() / answer size",
                   BenchReport::megabytes(double(table.memoryUsage())), answerSize,
                   share(table.memoryUsage()));
    return result;
}

void measureDecoding(BenchReport& report, const JsonText& json)
{
    simdjson::ondemand::parser parser;
    if (WalkEveryCell(parser, json).cells != std::size_t(Rows) * Columns)
        throw std::runtime_error("the simdjson walk does not reach every cell");
    const QByteArray bytes = QByteArray::fromRawData(json.text().data(), qsizetype(json.text().size()));
    const auto [floor, decode, qt] = MedianSeconds(
        Runs, [&] { return WalkEveryCell(parser, json); }, [&] { return decodeBrowse(json); },
        [&] {
            QJsonParseError error{};
            QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
            if (error.error != QJsonParseError::NoError)
                throw std::runtime_error("QJsonDocument rejects the answer: " +
                                         error.errorString().toStdString());
            return document;
        });

    report.addTarget("whole decode / simdjson walk of every cell", BenchReport::milliseconds(decode),
                     BenchReport::milliseconds(floor), decode / floor,
                     BenchReport::limit("<=", MaxDecodeToFloor), decode <= MaxDecodeToFloor * floor);
    report.addTarget("QJsonDocument::fromJson / whole decode", BenchReport::milliseconds(qt),
                     BenchReport::milliseconds(decode), qt / decode, BenchReport::limit(">=", MinQtToDecode),
                     qt >= MinQtToDecode * decode);
}

// The speed of `work` over `bytes` (its output or its input) against a plain copy of those bytes into a new
// string, the cheapest way to produce that much text.
template <typename Work>
void addThroughput(BenchReport& report, const std::string& what, const std::string& bytes, double minMBps,
                   Work&& work)
{
    const auto [seconds, copySeconds] = MedianSeconds(Runs, work, [&] { return std::string(bytes); });
    const double speed = double(bytes.size()) / seconds;
    const double copySpeed = double(bytes.size()) / copySeconds;
    report.addTarget(what + " (" + BenchReport::megabytes(double(bytes.size())) + ") / byte copy",
                     BenchReport::megabytesPerSecond(speed), BenchReport::megabytesPerSecond(copySpeed),
                     speed / copySpeed, BenchReport::limit(">=", minMBps, " MB/s"), speed >= minMBps * 1e6);
}

void measureTableWriter(BenchReport& report, const ResultTable& table)
{
    addThroughput(report, "DataSetToJSON output", DataSetToJSON(table), MinWriterMBps,
                  [&] { return DataSetToJSON(table); });
}

void measureEscaping(BenchReport& report)
{
    const std::string parameters = MakeParameterObject(ParameterBytes);
    addThroughput(report, "EscapeRequestBody input", parameters, MinEscapingMBps,
                  [&] { return EscapeRequestBody(parameters); });
}

} // namespace

int main()
{
    try {
        const JsonText json = JsonText::copyOf(MakeBrowseAnswer(Rows));
        std::printf("browse answer: %d rows x %d columns, %s\n", Rows, Columns,
                    BenchReport::megabytes(double(json.text().size())).c_str());
        std::fflush(stdout);

        BenchReport report("bench_browse_decode (median of " + std::to_string(Runs) + " runs)");
        const auto kept = measureMemory(report, json);
        measureDecoding(report, json);
        measureTableWriter(report, decodedTable(*kept));
        measureEscaping(report);
        report.print();
        return report.allTargetsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_browse_decode: %s\n", error.what());
        return 2;
    }
}
