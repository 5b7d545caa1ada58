// korvex-call against a server: the options become the endpoint and the call that the transport is given, and
// the transport's answer or failure becomes the report and the exit status.
#include "CallHarness.h"
#include "CannedTransport.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexTransport.h"

#include <QTest>

namespace {

// A String answer with Result "9C1D". It is registered for every method the rows call, whatever
// its own Method member says.
const QByteArray HashAnswer =
    R"({"result":[{"type":"TarvikResultTypes.ResultString.TTarvikResultString","id":1,"fields":{"Result":"9C1D",)"
    R"("Version":"1.0","Method":"Login","IsError":false,"ErrorMessage":"","ResultType":"trtResult",)"
    R"("DataType":"tdtString"}}]})";

// Every row's command line is meant to be valid, so a refusal stops the whole test process instead
// of failing one row.
CallOptions parse(const QStringList& arguments)
{
    const ParsedArguments parsed = ParseCallArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        qFatal("command line refused: %s", qPrintable(error->message));
    return std::get<CallOptions>(parsed);
}

} // namespace

class TestCallServer final : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheCallAsked_data();
    void sendsTheCallAsked();
    void transportFailure();
};

void TestCallServer::sendsTheCallAsked_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tcp");
    // scheme is checked only for REST rows. Without --timeout and --deadline the endpoint gets
    // 60000 and 600000. With no hash, parameters or response data given, the call gets an empty
    // hash and "{}" for both JSON members.
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<qint64>("timeoutMs");
    QTest::addColumn<qint64>("deadlineMs");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("responseData");

    QTest::newRow("REST over HTTP, no JSON given")
        << Args({"--host", "erp.example", "--port", "8080", "GetMainTree"}) << false << QStringLiteral("http")
        << qint64(60000) << qint64(600000) << QString() << QStringLiteral("GetMainTree") << QStringLiteral("{}")
        << QStringLiteral("{}");
    // The parameters dump back exactly as given, so member order and the non-ASCII password
    // survive.
    QTest::newRow("REST over HTTPS with hash, time limits and ordered parameters")
        << Args({"--https", "--host", "erp.example", "--port", "8080", "--hash", "4F2A", "--timeout", "2500",
                 "--deadline", "90000", "Login",
                 R"({"Version":"1.0","Domain":"","Username":"jan","Password":"pá/ss"})"})
        << false << QStringLiteral("https") << qint64(2500) << qint64(90000) << QStringLiteral("4F2A")
        << QStringLiteral("Login")
        << QStringLiteral(R"({"Version":"1.0","Domain":"","Username":"jan","Password":"pá/ss"})")
        << QStringLiteral("{}");
    // --protocol tcp chooses the DataSnap transport, and a third positional argument becomes the
    // response data.
    QTest::newRow("TCP with response data")
        << Args({"--protocol", "tcp", "--host", "erp.example", "--port", "211", "ChangeMetaData", "{}",
                 R"([{"ID":"3"}])"})
        << true << QString() << qint64(60000) << qint64(600000) << QString() << QStringLiteral("ChangeMetaData")
        << QStringLiteral("{}") << QStringLiteral(R"([{"ID":"3"}])");
}

void TestCallServer::sendsTheCallAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tcp);
    QFETCH(QString, scheme);
    QFETCH(qint64, timeoutMs);
    QFETCH(qint64, deadlineMs);
    QFETCH(QString, hash);
    QFETCH(QString, method);
    QFETCH(QString, parameters);
    QFETCH(QString, responseData);

    KorvexConnection connection;
    auto rest = std::make_shared<CannedTransport>();
    auto dataSnap = std::make_shared<CannedTransport>();
    rest->Answer(method, HashAnswer);
    dataSnap->Answer(method, HashAnswer);
    // Both transports give the same answer, so only the call counts tell which one the options
    // picked.
    connection.setTransport(TTALNLoginProtocol::tlpRest, rest);
    connection.setTransport(TTALNLoginProtocol::tlpDataSnap, dataSnap);

    // The parsed options run against this connection, so the call goes to one of the canned
    // transports.
    const CallRun run = RunOptions(parse(arguments), &connection);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.status, 0);
    // The leading line break makes sure Result is a whole line of the report.
    QVERIFY(run.out.contains(QStringLiteral("\nResult:       9C1D\n")));

    const CannedTransport& used = tcp ? *dataSnap : *rest;
    const CannedTransport& unused = tcp ? *rest : *dataSnap;
    QVERIFY2(unused.Calls().empty(), "the call went by the other transport");
    QCOMPARE(used.Calls().size(), std::size_t(1));
    const KorvexEndpoint endpoint = used.Endpoints().front();
    if (!tcp)
        QCOMPARE(endpoint.scheme, scheme);
    QCOMPARE(endpoint.host, QStringLiteral("erp.example"));
    // The port is compared as the text that follows --port on the command line.
    QCOMPARE(endpoint.port, arguments.at(arguments.indexOf(QStringLiteral("--port")) + 1));
    QCOMPARE(qint64(endpoint.timeout.count()), timeoutMs);
    QCOMPARE(qint64(endpoint.deadline.count()), deadlineMs);
    const KorvexCall call = used.Calls().front();
    QCOMPARE(call.hash, hash);
    QCOMPARE(call.method, method);
    QCOMPARE(QString::fromStdString(call.parameters.dump()), parameters);
    QCOMPARE(QString::fromStdString(call.responseData.dump()), responseData);
}

void TestCallServer::transportFailure()
{
    KorvexConnection connection;
    auto rest = std::make_shared<CannedTransport>();
    // Each Logout sent over REST fails with this message instead of being answered.
    rest->Fail(QStringLiteral("Logout"), QStringLiteral("Connection refused"));
    connection.setTransport(TTALNLoginProtocol::tlpRest, rest);

    for (const bool json : {false, true}) {
        QStringList arguments{QStringLiteral("--host"), QStringLiteral("erp.example"),
                              QStringLiteral("--port"), QStringLiteral("8080"), QStringLiteral("Logout")};
        if (json)
            arguments << QStringLiteral("--json");
        // The same connection serves both rounds, so its transport records the calls of both.
        const CallRun run = RunOptions(parse(arguments), &connection);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // A transport failure prints its own message once on stderr, prefixed "korvex-call: ", and
        // exits with 2.
        QCOMPARE(run.err, QStringLiteral("korvex-call: Connection refused\n"));
    }
    // Two Logout calls, one per round, show that a failure is not retried.
    QCOMPARE(rest->Methods(), (QStringList{QStringLiteral("Logout"), QStringLiteral("Logout")}));
}

QTEST_GUILESS_MAIN(TestCallServer)
#include "tst_call_server.moc"
