// korvex-call --decode: the text and JSON reports of saved answers, the exit statuses, the failures and
// --out.
#include "CallHarness.h"
#include "protocol/KorvexTransport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests `korvex-call --decode` on saved answers. Each answer is a fixture from the
// KORVEX_CALL_FIXTURES folder or a file that initTestCase or a test writes into m_temp, and path()
// picks between them.
class TestCallDecode final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textReport_data();
    void textReport();
    void jsonReport_data();
    void jsonReport();
    void scalarAnswers_data();
    void scalarAnswers();
    void failures_data();
    void failures();
    void savesStreamToOut();
    void outRefusals_data();
    void outRefusals();
    void printsEveryRowOfALargeTable();

private:
    // Looks in the fixture folder first and falls back to the temporary folder. A name found in
    // neither place still yields a temporary path; the "missing" failure row relies on that path
    // not existing.
    [[nodiscard]] QString path(const QString& name) const;
    // Creates or truncates the named file in the temporary folder and fails the check unless every
    // byte of body was written.
    void writeTemp(const QString& name, const QByteArray& body) const;

    // One folder serves the whole test case, so the files written in initTestCase stay there for
    // every later test.
    QTemporaryDir m_temp;
};

namespace {

// The body of a saved answer of a scalar class: "String", "Boolean", "Integer", "DateTime" or "Stream".
QByteArray scalarBody(const QString& kind, const QByteArray& resultJson,
                      const QByteArray& resultType = "trtResult")
{
    // The kind names both the result class and the DataType. "Integer" gives the type
    // "TarvikResultTypes.ResultInteger.TTarvikResultInteger" and the DataType "tdtInteger".
    const QByteArray name = kind.toUtf8();
    // Only a Stream answer carries a FileType member, and it goes between Result and Version.
    const QByteArray extra = kind == u"Stream" ? QByteArray(R"("FileType":"txt",)") : QByteArray();
    // resultJson is pasted in unchanged, so it must already be JSON text: a string result has to
    // arrive with its quotes, as in R"("SGVsbG8=")".
    return R"({"result":[{"type":"TarvikResultTypes.Result)" + name + ".TTarvikResult" + name +
           R"(","id":1,"fields":{"Result":)" + resultJson + "," + extra +
           R"("Version":"1.0","Method":"Test","IsError":false,"ErrorMessage":"","ResultType":")" +
           resultType + R"(","DataType":"tdt)" + name + R"("}}]})";
}

// The report read back; a discarded value when it is not one well-formed JSON document.
ordered_json parseReport(const QString& out)
{
    // With exceptions off and no callback, malformed or trailing text gives a discarded value that
    // callers test with is_discarded(), so no exception is thrown.
    return ordered_json::parse(out.toStdString(), nullptr, false);
}

} // namespace

QString TestCallDecode::path(const QString& name) const
{
    // KORVEX_CALL_FIXTURES is a string literal, joined with "/" at compile time.
    const QString fixture = QStringLiteral(KORVEX_CALL_FIXTURES "/") + name;
    return QFile::exists(fixture) ? fixture : m_temp.filePath(name);
}

void TestCallDecode::writeTemp(const QString& name, const QByteArray& body) const
{
    QFile file(m_temp.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(body), body.size());
}

void TestCallDecode::initTestCase()
{
    // Every file below is written into this folder, so nothing else can work if it was not
    // created.
    QVERIFY(m_temp.isValid());
    // A zero-byte answer, for the "is empty" failure.
    writeTemp(QStringLiteral("empty.json"), {});
    // Has a top-level "error" member and no "result", for the "error member" failure row.
    writeTemp(QStringLiteral("error-body.json"), R"({"error":"Neplatná relace"})");
    // A result whose type names no known class, for the "unknown class" failure row.
    writeTemp(QStringLiteral("unknown-class.json"),
              R"({"result":[{"type":"Other.TSomething","id":1,"fields":{}}]})");
    // A Stream answer that savesStreamToOut and the "folder missing" refusal both use.
    writeTemp(QStringLiteral("stream.json"), scalarBody(QStringLiteral("Stream"), R"("SGVsbG8=")"));
    // A folder that carries a file name, so reading it as an answer fails with "cannot read".
    QVERIFY(QDir(m_temp.path()).mkdir(QStringLiteral("folder.json")));
    // Sparse: the size is checked before anything is read.
    QFile huge(m_temp.filePath(QStringLiteral("huge.json")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Makes the file one byte longer than MaxAnswerBytes without writing anything. The qint64 cast
    // keeps the "+ 1" in 64-bit arithmetic.
    QVERIFY(huge.resize(qint64(MaxAnswerBytes) + 1));
}

void TestCallDecode::textReport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("status");
    // The status is the expected exit status: 0 for a normal answer, 1 when the answer's IsError
    // is true.
    QTest::addColumn<QString>("expected");

    // Captions come from the display labels, or the name when the label is empty; null and empty cells print
    // nothing; a long cell is cut at 40 characters and a line break in it becomes a space.
    QTest::newRow("dataset") << QStringLiteral("dataset.json") << 0
                             << QStringLiteral("DataType:     tdtDataSet\n"
                                               "ResultType:   trtResult\n"
                                               "IsError:      false\n"
                                               "ErrorMessage:\n"
                                               "\n"
                                               "Název        Částka  Datum              Aktivní\n"
                                               "-----------  ------  -----------------  -------\n"
                                               "Alfa s.r.o.  12,5    1.2.2018 13:05:00  True\n"
                                               "Beta a.s.            2.2.2018 8:00:00   False\n"
                                               "(2 rows)\n");
    // Only a browse adds the Caption and RecordCount lines. The memo is cut to 39 characters plus
    // "…", which makes 40 and matches the 40-dash rule. The last column is not padded, so row 2
    // prints just "2".
    QTest::newRow("browse") << QStringLiteral("browse.json") << 0
                            << QStringLiteral("DataType:     tdtBrowse\n"
                                              "ResultType:   trtResult\n"
                                              "IsError:      false\n"
                                              "ErrorMessage:\n"
                                              "Caption:      Faktury vydané\n"
                                              "RecordCount:  25\n"
                                              "\n"
                                              "Číslo  Poznámka\n"
                                              "-----  ----------------------------------------\n"
                                              "1      Dodávka dle objednávky 2024/17, splatno…\n"
                                              "2\n"
                                              "(2 rows)\n");
    // An error answer prints only the four status lines, with no blank line or table, and exits
    // with 1.
    QTest::newRow("error result") << QStringLiteral("error.json") << 1
                                  << QStringLiteral("DataType:     tdtResult\n"
                                                    "ResultType:   trtResult\n"
                                                    "IsError:      true\n"
                                                    "ErrorMessage: Neplatné jméno nebo heslo.\n");
    // The message's second line is indented to the 14-column value position. The default button is
    // marked "(default)", and a button caption is printed as given.
    QTest::newRow("dialog") << QStringLiteral("dialog.json") << 0
                            << QStringLiteral("DataType:     tdtDialog\n"
                                              "ResultType:   trtResult\n"
                                              "IsError:      false\n"
                                              "ErrorMessage:\n"
                                              "Caption:      Potvrzení\n"
                                              "Msg:          Akce proběhla.\n"
                                              "              Zpracováno záznamů: 3\n"
                                              "Button:       OK (default)\n"
                                              "Button:       xLensCancel\n");
    // An editor item shows " = value" only when it has a value. A button that sends a method names
    // it in "(sends …)".
    QTest::newRow("editor") << QStringLiteral("editor.json") << 0
                            << QStringLiteral("DataType:     tdtEditor\n"
                                              "ResultType:   trtRequest\n"
                                              "IsError:      false\n"
                                              "ErrorMessage:\n"
                                              "Caption:      Parametry tisku\n"
                                              "Item:         Datum od = 1.1.2024\n"
                                              "Item:         Středisko\n"
                                              "Button:       Tisk (sends TiskFaktur) (default)\n");
}

void TestCallDecode::textReport()
{
    QFETCH(QString, fixture);
    QFETCH(int, status);
    QFETCH(QString, expected);

    const CallRun run = RunTool({QStringLiteral("--decode"), path(fixture)});
    // stderr stays empty even for the error answer, because a reported error goes to stdout and
    // only sets the status.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.out, expected);
    QCOMPARE(run.status, status);
}

void TestCallDecode::jsonReport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    // Unlike the text report, the JSON report keeps the field metadata, keeps an empty
    // displayLabel empty instead of falling back to the name, and keeps a null cell as null.
    // "result" is null for a table answer.
    QTest::newRow("dataset")
        << QStringLiteral("dataset.json") << 0
        << QStringLiteral(
               R"({"dataType":"tdtDataSet","resultType":"trtResult","isError":false,"errorMessage":"","result":null,
                   "fields":[
                     {"name":"Nazev","dataType":"ftWideString","size":40,"visible":true,"displayLabel":"Název","displayFormat":""},
                     {"name":"Castka","dataType":"ftFloat","size":0,"visible":true,"displayLabel":"Částka","displayFormat":"#,##0.00"},
                     {"name":"Datum","dataType":"ftDateTime","size":0,"visible":true,"displayLabel":"","displayFormat":""},
                     {"name":"Aktivni","dataType":"ftBoolean","size":0,"visible":false,"displayLabel":"Aktivní","displayFormat":""}],
                   "rows":[["Alfa s.r.o.","12,5","1.2.2018 13:05:00","True"],
                           ["Beta a.s.",null,"2.2.2018 8:00:00","False"]]})");
    // The whole cell, line break included: only the text report cuts cells.
    QTest::newRow("browse")
        << QStringLiteral("browse.json") << 0
        << QStringLiteral(
               R"({"dataType":"tdtBrowse","resultType":"trtResult","isError":false,"errorMessage":"","result":null,
                   "fields":[
                     {"name":"Cislo","dataType":"ftInteger","size":0,"visible":true,"displayLabel":"Číslo","displayFormat":""},
                     {"name":"Poznamka","dataType":"ftWideMemo","size":0,"visible":true,"displayLabel":"Poznámka","displayFormat":""}],
                   "rows":[["1","Dodávka dle objednávky 2024/17,\nsplatnost 14 dní od vystavení"],["2",""]],
                   "recordCount":25})");
    // An error answer still has all of the members, with empty fields and rows arrays.
    QTest::newRow("error result") << QStringLiteral("error.json") << 1
                                  << QStringLiteral(
                                         R"({"dataType":"tdtResult","resultType":"trtResult","isError":true,
                              "errorMessage":"Neplatné jméno nebo heslo.","result":null,"fields":[],"rows":[]})");
    // The caption, items and buttons of an editor are left out of the JSON report; only the status
    // members and empty arrays remain.
    QTest::newRow("editor")
        << QStringLiteral("editor.json") << 0
        << QStringLiteral(
               R"({"dataType":"tdtEditor","resultType":"trtRequest","isError":false,"errorMessage":"",
                              "result":null,"fields":[],"rows":[]})");
}

void TestCallDecode::jsonReport()
{
    QFETCH(QString, fixture);
    QFETCH(int, status);
    QFETCH(QString, expected);

    // --json goes before --decode here and after the path in scalarAnswers, so both option orders
    // are covered.
    const CallRun run = RunTool({QStringLiteral("--json"), QStringLiteral("--decode"), path(fixture)});
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.status, status);
    // Exactly one newline means a single compact object ending in a line break, with no blank or
    // extra lines.
    QCOMPARE(run.out.count(u'\n'), 1); // one compact object on one line
    const ordered_json report = parseReport(run.out);
    QVERIFY2(!report.is_discarded(), qPrintable(run.out));
    // Compared as compact text, so the order of the members counts too.
    QCOMPARE(QString::fromStdString(report.dump()),
             QString::fromStdString(ordered_json::parse(expected.toStdString()).dump()));
}

void TestCallDecode::scalarAnswers_data()
{
    QTest::addColumn<QString>("kind");
    // result is the raw JSON text put in the Result member, text is what follows "Result:" in the
    // text report, and json is the dump of the report's "result" member.
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QByteArray>("resultType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");

    QTest::newRow("string") << QStringLiteral("String") << QByteArray(R"("3F25\u00e9 \"x\"")")
                            << QByteArray("trtResult") << QStringLiteral("3F25é \"x\"")
                            << QStringLiteral(R"("3F25é \"x\"")");
    QTest::newRow("boolean") << QStringLiteral("Boolean") << QByteArray("true") << QByteArray("trtResult")
                             << QStringLiteral("true") << QStringLiteral("true");
    QTest::newRow("integer") << QStringLiteral("Integer") << QByteArray("-42") << QByteArray("trtResult")
                             << QStringLiteral("-42") << QStringLiteral("-42");
    // A day count with a time fraction. 43132 whole days give 2018-02-01, and the .75 of a day
    // gives 18:00.
    QTest::newRow("date-time") << QStringLiteral("DateTime") << QByteArray("43132.75")
                               << QByteArray("trtResult") << QStringLiteral("2018-02-01T18:00:00")
                               << QStringLiteral(R"("2018-02-01T18:00:00")");
    // -1.25 gives 1899-12-29T06:00. The whole part moves back one day, and the fraction .25 is
    // then counted forward as 06:00, not 1.25 days back to 12-28 18:00.
    QTest::newRow("date before 1899-12-30")
        << QStringLiteral("DateTime") << QByteArray("-1.25") << QByteArray("trtResult")
        << QStringLiteral("1899-12-29T06:00:00") << QStringLiteral(R"("1899-12-29T06:00:00")");
    // A stream reports its byte count, "5 bytes" in the text report and the number 5 in JSON, and
    // never its content.
    QTest::newRow("stream") << QStringLiteral("Stream") << QByteArray(R"("SGVsbG8=")")
                            << QByteArray("trtResult") << QStringLiteral("5 bytes") << QStringLiteral("5");
    // The trtRelogin result type is only reported and still exits with 0.
    QTest::newRow("lost session") << QStringLiteral("Boolean") << QByteArray("false")
                                  << QByteArray("trtRelogin") << QStringLiteral("false")
                                  << QStringLiteral("false");
}

void TestCallDecode::scalarAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, result);
    QFETCH(QByteArray, resultType);
    QFETCH(QString, text);
    QFETCH(QString, json);

    // The data tag names the file, so row "date-time" writes "scalar-date-time.json".
    const QString file = QStringLiteral("scalar-%1.json").arg(QString::fromLatin1(QTest::currentDataTag()));
    writeTemp(file, scalarBody(kind, result, resultType));

    const CallRun textRun = RunTool({QStringLiteral("--decode"), path(file)});
    QVERIFY2(textRun.err.isEmpty(), qPrintable(textRun.err));
    QCOMPARE(textRun.status, 0);
    // value() returns an empty string past the end, so a short report fails the compare instead of
    // indexing out of range.
    const QStringList lines = textRun.out.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("DataType:     tdt") + kind);
    QCOMPARE(lines.value(1), QStringLiteral("ResultType:   ") + QString::fromLatin1(resultType));
    QCOMPARE(lines.value(4), QStringLiteral("Result:       ") + text);

    const CallRun jsonRun = RunTool({QStringLiteral("--decode"), path(file), QStringLiteral("--json")});
    QCOMPARE(jsonRun.status, 0);
    const ordered_json report = parseReport(jsonRun.out);
    QVERIFY2(!report.is_discarded(), qPrintable(jsonRun.out));
    QCOMPARE(QString::fromStdString(report.at("dataType").get<std::string>()), QStringLiteral("tdt") + kind);
    QCOMPARE(QString::fromStdString(report.at("result").dump()), json);
    // A scalar answer has empty fields and rows arrays and no recordCount member at all.
    QVERIFY(report.at("fields").empty() && report.at("rows").empty());
    QVERIFY(!report.contains("recordCount"));
}

// Every row must exit with 2, print nothing on stdout and write a single line to stderr that
// starts with "korvex-call: ".
void TestCallDecode::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // empty: the core's own message, whatever it says

    // The name exists in neither folder, so path() returns a temporary path that is not there.
    QTest::newRow("missing") << QStringLiteral("missing.json") << QStringLiteral("cannot read ");
    QTest::newRow("folder") << QStringLiteral("folder.json") << QStringLiteral("cannot read ");
    // The message names the file.
    QTest::newRow("empty") << QStringLiteral("empty.json") << QStringLiteral("empty.json is empty");
    QTest::newRow("over 256 MiB") << QStringLiteral("huge.json") << QStringLiteral("larger than 256 MiB");
    // Comes from the fixture folder. An empty reason is contained in any string, so only the
    // prefix, length and line checks apply.
    QTest::newRow("malformed") << QStringLiteral("malformed.json") << QString();
    // The "error" member's JSON text, quotes included.
    QTest::newRow("error member") << QStringLiteral("error-body.json")
                                  << QStringLiteral("\"Neplatná relace\"");
    QTest::newRow("unknown class") << QStringLiteral("unknown-class.json")
                                   << QStringLiteral("Nepodporovaný typ výsledku.");
}

void TestCallDecode::failures()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    // The same failure is expected in both formats: --json does not change how failures are
    // reported.
    for (const bool json : {false, true}) {
        QStringList arguments{QStringLiteral("--decode"), path(file)};
        if (json)
            arguments << QStringLiteral("--json");
        const CallRun run = RunTool(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QVERIFY2(run.err.startsWith(QStringLiteral("korvex-call: ")), qPrintable(run.err));
        // The prefix is 13 characters and the newline makes 14, so more than 14 means the message
        // has at least one character.
        QVERIFY2(run.err.size() > 14, "the failure has no message");
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }
}

void TestCallDecode::savesStreamToOut()
{
    const QString target = m_temp.filePath(QStringLiteral("saved.bin"));
    // The existing content is longer than the stream, so reading back exactly "Hello" shows the
    // target was truncated rather than partly overwritten.
    writeTemp(QStringLiteral("saved.bin"), "older and longer content");

    const CallRun run = RunTool(
        {QStringLiteral("--decode"), path(QStringLiteral("stream.json")), QStringLiteral("--out"), target});
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.status, 0);
    // Saving to --out still prints the report, with FileType after the Result line.
    QVERIFY(run.out.contains(QStringLiteral("Result:       5 bytes\nFileType:     txt\n")));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("Hello"));
}

void TestCallDecode::outRefusals_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("target");
    // The exit status is 2 when nothing could be saved, and 1 when the answer itself reports an
    // error.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not a stream") << QStringLiteral("dataset.json") << QStringLiteral("out.bin") << 2
                                  << QStringLiteral(
                                         "the answer is tdtDataSet, not a stream; nothing was saved");
    QTest::newRow("error result") << QStringLiteral("error.json") << QStringLiteral("out.bin") << 1
                                  << QStringLiteral("the answer reports an error; nothing was saved");
    // The target's parent folders do not exist, so the write fails.
    QTest::newRow("folder missing") << QStringLiteral("stream.json")
                                    << QStringLiteral("no/such/folder/out.bin") << 2
                                    << QStringLiteral("cannot write ");
}

void TestCallDecode::outRefusals()
{
    QFETCH(QString, fixture);
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QString, reason);

    // The target is resolved inside the temporary folder, so the final existence check looks in
    // the right place.
    const QString out = m_temp.filePath(target);
    const CallRun run = RunTool({QStringLiteral("--decode"), path(fixture), QStringLiteral("--out"), out});
    QCOMPARE(run.status, status);
    // The report is printed before the refusal, so stdout still starts with the status lines.
    QVERIFY2(run.out.startsWith(QStringLiteral("DataType:")), "the report is printed all the same");
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    // A refused save leaves no file behind, not even an empty one.
    QVERIFY(!QFile::exists(out));
}

// A browse of the size the server sends at most: every row is printed, aligned, and fast enough to be useful.
void TestCallDecode::printsEveryRowOfALargeTable()
{
    constexpr int rows = 20000;
    // A data-set answer in its wire form: the table lists its fields, and each row is a list of
    // per-field objects that carry Value, DisplayLabel and Visible.
    QByteArray body =
        R"({"result":[{"type":"TarvikResultTypes.ResultDataSet.TTarvikResultDataSet","id":1,)"
        R"("fields":{"Result":{"table":{"type":"TFDMemTable","fields":[)"
        R"({"Name":"Cislo","DataType":"ftInteger","Size":0,"Required":false,"Attributes":[]},)"
        R"({"Name":"Nazev","DataType":"ftString","Size":60,"Required":false,"Attributes":[]}],"rows":[)";
    // Reserves about 260 bytes per row, 5,200,000 in all, so appending 20000 rows does not keep
    // reallocating.
    body.reserve(rows * 260);
    for (int row = 1; row <= rows; ++row) {
        if (row > 1)
            body += ',';
        const QByteArray number = QByteArray::number(row);
        body +=
            R"([{"FieldName":"Cislo","ImportedConstraint":"","DisplayLabel":"","DisplayWidth":8,"Value":")" +
            number + R"(","DisplayFormat":"","Visible":true},)";
        body +=
            R"({"FieldName":"Nazev","ImportedConstraint":"","DisplayLabel":"","DisplayWidth":60,"Value":"Firma )" +
            number + QByteArray(row % 7 == 0 ? 50 : 0, 'x') + R"(","DisplayFormat":"","Visible":true}])";
    }
    body +=
        R"(]}},"Version":"1.0","Method":"GetBrowse","IsError":false,"ErrorMessage":"","ResultType":"trtResult",)"
        R"("DataType":"tdtDataSet"}}]})";
    writeTemp(QStringLiteral("large.json"), body);

    QElapsedTimer timer;
    timer.start();
    const CallRun text = RunTool({QStringLiteral("--decode"), path(QStringLiteral("large.json"))});
    const qint64 textMs = timer.restart();
    const CallRun json =
        RunTool({QStringLiteral("--decode"), path(QStringLiteral("large.json")), QStringLiteral("--json")});
    // The times are only logged; no limit is asserted.
    qInfo("decoded and printed %d rows: text %lld ms, JSON %lld ms", rows, textMs, timer.elapsed());

    QCOMPARE(text.status, 0);
    const QStringList lines = text.out.split(u'\n');
    // 4 status lines and a blank make 5, captions and rule make 2, and the count line and the
    // empty piece after the final newline make 2, for 20009 in all.
    QCOMPARE(lines.size(), 5 + 2 + rows + 2); // status, blank, captions and rule, rows, count, last newline
    QCOMPARE(lines.at(5), QStringLiteral("Cislo  Nazev"));
    // Cislo is 5 wide for "20000", so "1" is followed by six spaces. The last column is not
    // padded.
    QCOMPARE(lines.at(7), QStringLiteral("1      Firma 1"));
    // Index 13 is row 7, cut to 7 + 32 = 39 characters plus "…".
    QCOMPARE(lines.at(7 + 6), QStringLiteral("7      Firma 7") + QString(32, u'x') + QChar(0x2026));
    QCOMPARE(lines.at(7 + rows - 1), QStringLiteral("20000  Firma 20000"));
    QCOMPARE(lines.at(7 + rows), QStringLiteral("(20000 rows)"));

    QCOMPARE(json.status, 0);
    const ordered_json report = parseReport(json.out);
    QVERIFY2(!report.is_discarded(), "the JSON report does not parse");
    QCOMPARE(report.at("rows").size(), std::size_t(rows));
    QCOMPARE(report.at("rows").back().at(1).get<std::string>(), std::string("Firma 20000"));
    // The JSON report keeps row 7's whole 57-character name.
    QCOMPARE(report.at("rows").at(6).at(1).get<std::string>().size(), std::size_t(57));
}

QTEST_GUILESS_MAIN(TestCallDecode)
#include "tst_call_decode.moc"
