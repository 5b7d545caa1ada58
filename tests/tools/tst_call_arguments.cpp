// The command line of korvex-call: what each accepted form asks for, and the reason each bad one is refused.
#include "CallArguments.h"
#include "CallHarness.h"

#include <QTest>

// Checks ParseCallArguments on the lines it accepts and those it refuses, and KorvexCallMain's
// help and usage output.
class TestCallArguments final : public QObject
{
    Q_OBJECT

private slots:
    void acceptsCommandLines_data();
    void acceptsCommandLines();
    void readsTimeLimits_data();
    void readsTimeLimits();
    void refusesCommandLines_data();
    void refusesCommandLines();
    void helpAndUsage_data();
    void helpAndUsage();
};

namespace {

// Compact text of parsed JSON, or an empty string when that part was not given, so an absent part
// and a given "{}" compare differently.
QString dumped(const std::optional<ordered_json>& json)
{
    return json ? QString::fromStdString(json->dump()) : QString();
}

} // namespace

void TestCallArguments::acceptsCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<qint64>("timeoutMs"); // -1: not given
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("parameters"); // compact JSON; empty: not given
    QTest::addColumn<QString>("responseData");

    // Only host, port and a method: the protocol falls back to REST without HTTPS, and hash,
    // timeout, parameters and response data stay unset.
    QTest::newRow("least a call needs")
        << Args({"--host", "srv", "--port", "8080", "Logout"}) << false << false << QStringLiteral("srv")
        << QStringLiteral("8080") << QString() << qint64(-1) << QStringLiteral("Logout") << QString()
        << QString();
    // TCP in capitals is accepted and selects tlpDataSnap; port and hash are kept as the text
    // given.
    QTest::newRow("every option, values after =")
        << Args({"--protocol=TCP", "--host=erp.example", "--port=211", "--hash=4F2A", "--timeout=1500",
                 "GetMainTree"})
        << true << false << QStringLiteral("erp.example") << QStringLiteral("211") << QStringLiteral("4F2A")
        << qint64(1500) << QStringLiteral("GetMainTree") << QString() << QString();
    // Options may follow the method, and --https takes no value, so the --port after it is read as
    // an option.
    QTest::newRow("https, options after the method")
        << Args({"About", "--https", "--port", "443", "--host", "srv"}) << false << true
        << QStringLiteral("srv") << QStringLiteral("443") << QString() << qint64(-1)
        << QStringLiteral("About") << QString() << QString();
    // The parameters must come back with their members in the order written, not sorted.
    QTest::newRow("parameters keep their member order")
        << Args({"--host", "srv", "--port", "1", "GetBrowse",
                 R"({"Version":"1.1","MaxPocet":"50","IDFilter":"7","Where":""})"})
        << false << false << QStringLiteral("srv") << QStringLiteral("1") << QString() << qint64(-1)
        << QStringLiteral("GetBrowse")
        << QStringLiteral(R"({"Version":"1.1","MaxPocet":"50","IDFilter":"7","Where":""})") << QString();
    // The third positional argument may be an array; its spaces vanish in the compact dump and the
    // non-ASCII text survives as UTF-8.
    QTest::newRow("response data of any JSON kind")
        << Args({"--host", "srv", "--port", "65535", "ChangeMetaData", "{}",
                 R"([ {"ID": "3", "Nazev": "Středisko"} ])"})
        << false << false << QStringLiteral("srv") << QStringLiteral("65535") << QString() << qint64(-1)
        << QStringLiteral("ChangeMetaData") << QStringLiteral("{}")
        << QStringLiteral(R"([{"ID":"3","Nazev":"Středisko"}])");
    // After --, a word that starts with dashes is taken as the method.
    QTest::newRow("-- lets a method begin with a dash")
        << Args({"--host", "srv", "--port", "80", "--", "--odd"}) << false << false << QStringLiteral("srv")
        << QStringLiteral("80") << QString() << qint64(-1) << QStringLiteral("--odd") << QString()
        << QString();
    // A value starting with a single dash is taken as the hash, while one starting with two is
    // refused, as the row "option taken for a value" shows.
    QTest::newRow("a hash that begins with one dash is a value")
        << Args({"--host", "srv", "--port", "80", "--hash", "-x", "Login"}) << false << false
        << QStringLiteral("srv") << QStringLiteral("80") << QStringLiteral("-x") << qint64(-1)
        << QStringLiteral("Login") << QString() << QString();
}

void TestCallArguments::acceptsCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tcp);
    QFETCH(bool, https);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, hash);
    QFETCH(qint64, timeoutMs);
    QFETCH(QString, method);
    QFETCH(QString, parameters);
    QFETCH(QString, responseData);

    const ParsedArguments parsed = ParseCallArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        QFAIL(qPrintable(error->message));
    const auto& options = std::get<CallOptions>(parsed);
    // No accepted row asks for help or for --decode, so both must be off.
    QVERIFY(!options.help);
    QVERIFY(!options.decoding());
    // The tcp column stands for tlpDataSnap; every other row must select tlpRest.
    QCOMPARE(options.protocol, tcp ? TTALNLoginProtocol::tlpDataSnap : TTALNLoginProtocol::tlpRest);
    QCOMPARE(options.https, https);
    QCOMPARE(options.host, host);
    QCOMPARE(options.port, port);
    QCOMPARE(options.hash, hash);
    // An unset timeout compares as -1, the column's mark for not given.
    QCOMPARE(options.timeout ? options.timeout->count() : qint64(-1), timeoutMs);
    QCOMPARE(options.method, method);
    // Compared as compact text, which checks member order as well as content.
    QCOMPARE(dumped(options.parameters), parameters);
    QCOMPARE(dumped(options.responseData), responseData);
}

void TestCallArguments::readsTimeLimits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("timeoutMs");  // -1: not given
    QTest::addColumn<qint64>("deadlineMs"); // -1: not given
    QTest::newRow("neither") << Args({"--host", "srv", "--port", "80", "Login"}) << qint64(-1) << qint64(-1);
    // Both limits given, one with its value as the next word and one after =.
    QTest::newRow("both") << Args({"--host", "srv", "--port", "80", "--timeout", "1500", "--deadline=90000", "Login"})
                          << qint64(1500) << qint64(90000);
    // --deadline stands without --timeout and may come before --host.
    QTest::newRow("deadline only") << Args({"--deadline", "600000", "--host", "srv", "--port", "80", "GetBrowse"})
                                   << qint64(-1) << qint64(600000);
}

void TestCallArguments::readsTimeLimits()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, timeoutMs);
    QFETCH(qint64, deadlineMs);
    const ParsedArguments parsed = ParseCallArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        QFAIL(qPrintable(error->message));
    const auto& options = std::get<CallOptions>(parsed);
    // Each limit is read on its own; an unset one compares as -1.
    QCOMPARE(options.timeout ? options.timeout->count() : qint64(-1), timeoutMs);
    QCOMPARE(options.deadline ? options.deadline->count() : qint64(-1), deadlineMs);
}

void TestCallArguments::refusesCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // Starts the line with a valid host and port, so the only fault is in the words appended.
    const auto call = [](std::initializer_list<const char*> more) {
        return Args({"--host", "srv", "--port", "80"}) + Args(more);
    };

    // With nothing given, the reason named is the missing host.
    QTest::newRow("nothing") << QStringList() << QStringLiteral("--host is missing");
    QTest::newRow("no port") << Args({"--host", "srv", "Login"}) << QStringLiteral("--port is missing");
    QTest::newRow("no method") << call({}) << QStringLiteral("METHOD is missing");
    QTest::newRow("empty method") << call({""}) << QStringLiteral("METHOD must not be empty");
    QTest::newRow("unknown option") << call({"--hots", "Login"}) << QStringLiteral("unknown option --hots");
    // The option is last, so no word is left for its value.
    QTest::newRow("value missing at the end")
        << Args({"Login", "--host"}) << QStringLiteral("--host needs a value");
    // A word beginning with -- is not taken as a value, so --host has none here.
    QTest::newRow("option taken for a value")
        << Args({"--host", "--port", "80", "Login"}) << QStringLiteral("--host needs a value");
    // A flag written with = and a value is refused, not read with the value ignored.
    QTest::newRow("flag with a value")
        << call({"--json=yes", "Login"}) << QStringLiteral("--json takes no value");
    QTest::newRow("option twice") << call({"--host", "other", "Login"})
                                  << QStringLiteral("--host is given more than once");
    // The port rows check both ends of the range and that a leading + is refused rather than read
    // as 80.
    QTest::newRow("port 0") << Args({"--host", "srv", "--port", "0", "Login"})
                            << QStringLiteral("--port must be a number from 1 to 65535");
    QTest::newRow("port 65536") << Args({"--host", "srv", "--port=65536", "Login"})
                                << QStringLiteral("--port must be a number from 1 to 65535");
    QTest::newRow("port with a sign") << Args({"--host", "srv", "--port", "+80", "Login"})
                                      << QStringLiteral("--port must be a number from 1 to 65535");
    // Zero, a fraction and a unit all get the same reason as text that is no number.
    QTest::newRow("timeout 0") << call({"--timeout=0", "Login"})
                               << QStringLiteral("--timeout must be a number of milliseconds");
    QTest::newRow("timeout not whole") << call({"--timeout", "1.5", "Login"})
                                       << QStringLiteral("--timeout must be a number of milliseconds");
    QTest::newRow("deadline 0") << call({"--deadline=0", "Login"})
                                << QStringLiteral("--deadline must be a number of milliseconds");
    QTest::newRow("deadline with a unit") << call({"--deadline", "10min", "Login"})
                                          << QStringLiteral("--deadline must be a number of milliseconds");
    // With --decode, a deadline, a server option or a METHOD is refused, and --out must name a
    // file.
    QTest::newRow("decode with a deadline") << Args({"--decode", "a.json", "--deadline", "1000"})
                                            << QStringLiteral("--deadline cannot be used with --decode");
    QTest::newRow("unknown protocol")
        << call({"--protocol", "soap", "Login"}) << QStringLiteral("--protocol must be rest or tcp");
    QTest::newRow("https over tcp") << call({"--protocol", "tcp", "--https", "Login"})
                                    << QStringLiteral("--https applies to the REST protocol only");
    // Only part of the message is matched, so whatever follows "parse error" may vary.
    QTest::newRow("parameters not JSON")
        << call({"Login", R"({"Version":)"}) << QStringLiteral("PARAMS_JSON is not valid JSON: parse error");
    QTest::newRow("parameters not an object")
        << call({"Login", "[1]"}) << QStringLiteral("PARAMS_JSON must be a JSON object");
    QTest::newRow("response data not JSON")
        << call({"Change", "{}", "["}) << QStringLiteral("RESPONSE_JSON is not valid JSON");
    // At most three positional words are read: the method, the parameters and the response data.
    QTest::newRow("argument after the response data")
        << call({"Login", "{}", "{}", "extra"}) << QStringLiteral("unexpected argument \"extra\"");
    QTest::newRow("decode with a server option") << Args({"--decode", "a.json", "--host", "srv"})
                                                 << QStringLiteral("--host cannot be used with --decode");
    QTest::newRow("decode with a method")
        << Args({"--decode", "a.json", "Login"}) << QStringLiteral("--decode takes no METHOD");
    QTest::newRow("empty out") << Args({"--decode", "a.json", "--out="})
                               << QStringLiteral("--out needs a file name");
}

void TestCallArguments::refusesCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);

    const ParsedArguments parsed = ParseCallArguments(arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    // Checked first, since error is null when the line was accepted.
    QVERIFY2(error != nullptr, "the command line was accepted");
    // A substring match; on failure the whole message is printed.
    QVERIFY2(error->message.contains(reason), qPrintable(error->message));
}

// Through the tool's entry: --help wins over anything else on the line; a refused line prints the reason and
// the usage on standard error and nothing on standard output.
void TestCallArguments::helpAndUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstErrorLine"); // empty: help on standard output

    QTest::newRow("--help") << Args({"--help"}) << 0 << QString();
    // -h gives help and status 0 even though --port=x would be refused.
    QTest::newRow("-h among bad arguments") << Args({"--port=x", "-h"}) << 0 << QString();
    // A refused line gives status 2 and a first line prefixed with the tool's name.
    QTest::newRow("option twice") << Args({"--decode", "a.json", "--decode", "b.json"}) << 2
                                  << QStringLiteral("korvex-call: --decode is given more than once");
    QTest::newRow("no arguments") << QStringList() << 2 << QStringLiteral("korvex-call: --host is missing");
}

void TestCallArguments::helpAndUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, firstErrorLine);

    const CallRun run = RunTool(arguments);
    QCOMPARE(run.status, status);
    if (firstErrorLine.isEmpty()) {
        // Help goes to standard output exactly as the usage text, with nothing on standard error.
        QCOMPARE(run.out, CallUsageText());
        QVERIFY(run.err.isEmpty());
    } else {
        QVERIFY(run.out.isEmpty());
        // section(u'\n', 0, 0) is the text before the first line break, the reason.
        QCOMPARE(run.err.section(u'\n', 0, 0), firstErrorLine);
        // The usage text closes standard error, after the reason.
        QVERIFY(run.err.endsWith(CallUsageText()));
    }
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCallArguments)
#include "tst_call_arguments.moc"
