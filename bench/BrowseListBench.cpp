// The browse list with the 20,000-row demo browse: from the answer's bytes to the list painted, painting a screen
// in the middle of the list, a local sort by a Czech text column, a search keystroke, and the memory the list holds
// and leaves behind; each figure against a baseline measured in the same run. Exits with 1 when a target is missed.

#include "BenchReport.h"
#include "MedianTime.h"
#include "ProcessMemory.h"
#include "SimdjsonWalk.h"
#include "browse/TBrowseListModel.h"
#include "browse/TBrowseListParts.h"
#include "browse/TTALNListViewBrowse.h"
#include "erp/DemoDirect.h"
#include "protocol/JsonText.h"
#include "protocol/ResultTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int Rows = 20000;
constexpr int Runs = 7;
// Every limit is a ratio: each figure is divided by a baseline measured in the same run.
constexpr double MaxShowToWalk = 5.0;
constexpr double MaxMiddleToSmall = 2.0;
constexpr double MaxSortToCompare = 4.0;
constexpr double MaxSearchToContains = 3.0;
constexpr double MaxRowsToTable = 0.5;
constexpr double MaxKeptToAnswer = 0.1;
// Caption of the column measureSorting sorts, found by detailColumnOf; the run throws when the
// demo browse has no such column.
const QString SortedCaption = QStringLiteral("Odběratel");
// Text typed in measureSearching, and matched without regard to case by its baseline scan.
const QString Search = QStringLiteral("nov");

std::unique_ptr<TTarvikResultBrowse> decode(const JsonText& json)
{
    // The type is checked on the text before the full decode, and anything but exactly Rows
    // records throws, so each timing below covers the whole demo browse.
    if (TTarvikResult::GetResultDataTypeJSON(json.text()) != TTarvikDataType::tdtBrowse)
        throw std::runtime_error("the demo answer is not recognised as a browse");
    auto browse = TTarvikResultBrowse::CreateFromJSON(json);
    if (!browse || !browse->Result || !browse->Result->QueryBrowse || browse->Result->QueryBrowse->RecordCount() != Rows)
        throw std::runtime_error("the demo browse does not decode to its 20,000 rows");
    return browse;
}

// The list as a screen holds it: a phone-sized window, shown.
std::unique_ptr<TTALNListViewBrowse> newList()
{
    auto list = std::make_unique<TTALNListViewBrowse>(QStringLiteral("ListViewBrowse"));
    list->resize(480, 720);
    list->show();
    return list;
}

// What the screen shows painted into a picture, as a frame would be.
QImage paint(QWidget& widget)
{
    // The image is filled white first because a new QImage holds undefined pixels; render then
    // draws the widget and its children over it.
    QImage frame(widget.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    widget.render(&painter);
    return frame;
}

int detailColumnOf(const TTALNListViewBrowse& list, const QString& caption)
{
    // Returns the position among the list's columns, not the table's field index; callers map it
    // back through Fields()[i].Index.
    const std::vector<TLVFieldsH>& fields = list.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ResultField& field = list.MemTable().field(fields[i].Index);
        if (field.displayLabel == caption)
            return int(i);
    }
    throw std::runtime_error("the demo browse has no column " + caption.toStdString());
}

void measureShowing(BenchReport& report, const JsonText& json)
{
    simdjson::ondemand::parser parser;
    std::vector<double> decodes, renders, paints;
    // Each run builds a new list and decodes afresh, so the timed total includes making the
    // widget; the three splits are recorded on every call and their medians need not add up to the
    // total.
    const auto [walk, show] = MedianSeconds(
        Runs, [&] { return WalkEveryCell(parser, json); },
        [&] {
            QElapsedTimer clock;
            clock.start();
            auto list = newList();
            auto browse = decode(json);
            const qint64 decoded = clock.nsecsElapsed();
            list->SetDataSet(browse->Result->QueryBrowse, QStringLiteral("Faktury vydané"), QString());
            const qint64 rendered = clock.nsecsElapsed();
            const QImage frame = paint(*list);
            const qint64 painted = clock.nsecsElapsed();
            decodes.push_back(double(decoded) / 1e9);
            renders.push_back(double(rendered - decoded) / 1e9);
            paints.push_back(double(painted - rendered) / 1e9);
            return frame.width();
        });
    // Takes its vector by copy and sorts it; with seven entries the median is v[3].
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    report.addTarget("answer to list painted (decode + SetDataSet + first paint) / simdjson walk",
                     BenchReport::milliseconds(show), BenchReport::milliseconds(walk), show / walk,
                     BenchReport::limit("<=", MaxShowToWalk), show <= MaxShowToWalk * walk);
    report.addInfo("  of which decode", BenchReport::milliseconds(median(decodes)));
    report.addInfo("  of which render steps (SetDataSet)", BenchReport::milliseconds(median(renders)));
    report.addInfo("  of which first paint", BenchReport::milliseconds(median(paints)));
}

void measurePainting(BenchReport& report, const std::shared_ptr<const ResultTable>& big)
{
    auto large = newList();
    large->SetDataSet(big, QStringLiteral("Faktury vydané"), QString());
    QScrollBar* scroll = large->Parts().Rows->verticalScrollBar();
    // Half the scrollbar's maximum puts the view around the middle of the 20,000 rows, so the
    // paint covers rows far from the start.
    scroll->setValue(scroll->maximum() / 2);
    // A browse of 20 rows, cut from the same data.
    auto small = std::make_shared<ResultTable>(big->fields());
    for (int row = 0; row < 20; ++row) {
        small->appendRow();
        for (int field = 0; field < big->fieldCount(); ++field)
            small->setValue(row, field, big->value(row, field));
    }
    auto few = newList();
    few->SetDataSet(small, QStringLiteral("Faktury vydané"), QString());
    (void)paint(*large);
    (void)paint(*few);
    // Both lists were painted once just before, so the timing leaves out first-paint setup; each
    // side runs 21 times.
    const auto [middle, first] = MedianSeconds(
        Runs * 3, [&] { return paint(*large).width(); }, [&] { return paint(*few).width(); });
    report.addTarget("paint a screen in the middle of 20,000 rows / the first screen of 20 rows",
                     BenchReport::milliseconds(middle), BenchReport::milliseconds(first), middle / first,
                     BenchReport::limit("<=", MaxMiddleToSmall), middle <= MaxMiddleToSmall * first);
}

void measureSorting(BenchReport& report, const std::shared_ptr<const ResultTable>& table)
{
    auto list = newList();
    list->SetDataSet(table, QStringLiteral("Faktury vydané"), QString());
    const int column = detailColumnOf(*list, SortedCaption);
    const int field = list->Fields()[std::size_t(column)].Index;
    // The baseline's texts are read once here, outside any timing.
    std::vector<QString> texts;
    for (int row = 0; row < table->RecordCount(); ++row)
        texts.push_back(table->PlainText(row, field));

    // Each run times one ascending sort and one baseline sort; the list goes back to its received
    // order between them, so every timed sort starts from the same order.
    std::vector<double> sorts, compares;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        list->CycleColumnSort(column); // ascending, by the Czech collation
        sorts.push_back(double(clock.nsecsElapsed()) / 1e9);
        list->CycleColumnSort(column);
        list->CycleColumnSort(column); // back to the received order, untimed
        clock.restart();
        // The copy into plain lies inside the timed span and counts towards the baseline.
        std::vector<QString> plain = texts;
        std::sort(plain.begin(), plain.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
        compares.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    std::sort(sorts.begin(), sorts.end());
    std::sort(compares.begin(), compares.end());
    // The middle of seven sorted runs, index 3.
    const double sort = sorts[sorts.size() / 2], compare = compares[compares.size() / 2];
    report.addTarget("local sort of 20,000 rows by \"" + SortedCaption.toStdString() + "\" (Czech collation) / "
                         "std::sort with QString::compare",
                     BenchReport::milliseconds(sort), BenchReport::milliseconds(compare), sort / compare,
                     BenchReport::limit("<=", MaxSortToCompare), sort <= MaxSortToCompare * compare);
}

void measureSearching(BenchReport& report, const std::shared_ptr<const ResultTable>& table)
{
    auto list = newList();
    list->SetDataSet(table, QStringLiteral("Faktury vydané"), QString());
    std::vector<QString> mains;
    // Record numbers start at 1 and run up to RecordCount inclusive.
    for (int recNo = 1; recNo <= list->MemTable().RecordCount(); ++recNo)
        mains.push_back(list->MainText(recNo));
    list->SetSearchText(Search); // the first keystroke of the browse prepares the texts once
    // Clearing the search restores the full list, so each timed keystroke starts from the same
    // state.
    list->SetSearchText(QString());
    std::vector<double> searches, scans;
    for (int run = 0; run < Runs * 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        list->SetSearchText(Search);
        searches.push_back(double(clock.nsecsElapsed()) / 1e9);
        list->SetSearchText(QString());
        clock.restart();
        int kept = 0;
        for (const QString& main : mains)
            kept += main.contains(Search, Qt::CaseInsensitive);
        // kept is never negative, so this adds 0, but it makes the figure depend on the scan's
        // result.
        scans.push_back(double(clock.nsecsElapsed()) / 1e9 + (kept < 0 ? 1 : 0));
    }
    std::sort(searches.begin(), searches.end());
    std::sort(scans.begin(), scans.end());
    // 21 runs each, so the median is index 10.
    const double search = searches[searches.size() / 2], scan = scans[scans.size() / 2];
    report.addTarget("one search keystroke over 20,000 rows / a plain contains scan of the main texts",
                     BenchReport::milliseconds(search), BenchReport::milliseconds(scan), search / scan,
                     BenchReport::limit("<=", MaxSearchToContains), search <= MaxSearchToContains * scan);
}

void measureMemory(BenchReport& report, const AnswerText& answer)
{
    const auto answerBytes = double(answer.size());
    // A small list first, so that fonts and styles are in place before anything is counted; the decoder has not
    // seen a large answer yet, so what it keeps of one counts.
    {
        // A table with no fields and no rows.
        auto small = std::make_shared<ResultTable>(std::vector<ResultField>{});
        auto list = newList();
        list->SetDataSet(small, QStringLiteral("Faktury vydané"), QString());
        (void)paint(*list);
    }
    // Free memory goes back to the system before the baseline is read, so free blocks left by the
    // warm-up do not count.
    ProcessMemory::ReleaseFree();
    const std::size_t before = ProcessMemory::Resident();
    {
        // Built inside the scope so that the JSON copy, the decoded browse and the list are all
        // destroyed before after is read.
        const JsonText json = JsonText::copyOf(answer.text());
        auto list = newList();
        auto browse = decode(json);
        list->SetDataSet(browse->Result->QueryBrowse, QStringLiteral("Faktury vydané"), QString());
        (void)paint(*list);
        // The search is applied so that the memory is counted with it in effect.
        list->SetSearchText(Search);
        const ResultTable& table = *browse->Result->QueryBrowse;
        // The list's own table and its model rows, set against the table the decoder produced.
        const double own = double(list->MemTable().memoryUsage() + list->Parts().Model->memoryUsage());
        const double decoded = double(table.memoryUsage());
        report.addTarget("memory of the list's own table and rows / the decoded table", BenchReport::megabytes(own),
                         BenchReport::megabytes(decoded), own / decoded, BenchReport::limit("<=", MaxRowsToTable),
                         own <= MaxRowsToTable * decoded);
    }
    // The decoder keeps a parser grown for a large answer for a moment, for a follow-up request; the user leaving
    // a browse takes longer than that.
    QThread::msleep(2500);
    ProcessMemory::ReleaseFree();
    const std::size_t after = ProcessMemory::Resident();
    // Clamped at 0 when resident memory ended below the baseline.
    const double kept = after > before ? double(after - before) : 0.0;
    report.addTarget("resident memory kept after the list and its browse are gone / answer size",
                     BenchReport::megabytes(kept), BenchReport::megabytes(answerBytes), kept / answerBytes,
                     BenchReport::limit("<=", MaxKeptToAnswer), kept <= MaxKeptToAnswer * answerBytes);
}

} // namespace

int main(int argc, char* argv[])
{
    // Without a platform set, the offscreen one lets widgets be created and painted with no
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before any list exists, so every list made below is created under the Czech default
    // locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    try {
        DemoErpOptions options;
        options.rows = Rows;
        DemoDirect demo(options);
        KorvexRequests::BrowseQuery query;
        query.browseName = QStringLiteral("29");
        // A limit above the 20,000 demo rows, so the answer holds every row.
        query.maxPocet = 100000;
        const AnswerText answer = demo.Answer(KorvexRequests::GetBrowse(query));
        std::printf("demo browse answer: %d rows, %s\n", Rows, BenchReport::megabytes(double(answer.size())).c_str());
        std::fflush(stdout);

        BenchReport report("bench_browse_list (median of " + std::to_string(Runs) + " runs)");
        measureMemory(report, answer); // first: before any large decode in this process
        const JsonText json = JsonText::copyOf(answer.text());
        measureShowing(report, json);
        // The decoded result is a temporary gone at the end of this statement; the shared pointer
        // keeps its table alive for the three measures below.
        const std::shared_ptr<const ResultTable> table = decode(json)->Result->QueryBrowse;
        measurePainting(report, table);
        measureSorting(report, table);
        measureSearching(report, table);
        report.print();
        // Exit status 1 when a target is missed, 2 when a step throws.
        return report.allTargetsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_browse_list: %s\n", error.what());
        return 2;
    }
}
