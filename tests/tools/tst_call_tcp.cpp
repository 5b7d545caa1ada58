// korvex-call over the TCP transport against the demo server: the call arrives as given, the answer is
// reported, and a server that is not there fails with its host and port.
#include "CallHarness.h"
#include "DemoServerFixture.h"

#include <QTcpServer>

using namespace Qt::StringLiterals;

class TestCallTcp final : public QObject
{
    Q_OBJECT

private slots:
    void callsOverTcp_data();
    void callsOverTcp();
    void failsWhenNothingListens();
};

void TestCallTcp::callsOverTcp_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("expected");
    // Text mode shows the answer as a Result line, and JSON mode as a string "result" member.
    QTest::newRow("text") << false << u"\nResult:       9C1D\n"_s;
    QTest::newRow("JSON") << true << u"\"result\":\"9C1D\""_s;
}

void TestCallTcp::callsOverTcp()
{
    QFETCH(const bool, json);
    QFETCH(const QString, expected);
    QString error;
    ServerTest::RunningServer running = ServerTest::start(ServerTest::loopbackOptions(), &error);
    // When the demo server cannot start, running.server is empty and error says why.
    QVERIFY2(running.server, qPrintable(error));
    // The scripted handler answers Login with the string the reports are expected to show.
    running.handler->answer(u"Login"_s, StringAnswer(u"9C1D"_s));

    QStringList arguments{u"--protocol"_s, u"tcp"_s, u"--host"_s, u"127.0.0.1"_s, u"--port"_s,
                          QString::number(running.server->tcpPort()), u"--hash"_s, u"4F2A"_s};
    if (json)
        arguments << u"--json"_s;
    arguments << u"Login"_s << uR"({"Version":"1.0","Username":"jan","Password":"pá/ss"})"_s;
    const CallRun run = RunTool(arguments);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));

    // The server must have received exactly one request, carrying the given hash, the method and
    // the parameters in their order.
    const std::vector<DemoRequest> received = running.handler->received();
    QCOMPARE(received.size(), std::size_t(1));
    QCOMPARE(received[0].hash, u"4F2A"_s);
    QCOMPARE(received[0].method, u"Login"_s);
    QCOMPARE(QString::fromStdString(received[0].parameters.dump()),
             uR"({"Version":"1.0","Username":"jan","Password":"pá/ss"})"_s);
    SERVER_VERIFY_AS_SCRIPTED(*running.handler);
}

void TestCallTcp::failsWhenNothingListens()
{
    // Listening on port 0 lets the system pick a free port. Closing the server then leaves that
    // port with nothing listening.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    const CallRun run =
        RunTool({u"--protocol"_s, u"tcp"_s, u"--host"_s, u"127.0.0.1"_s, u"--port"_s, port, u"Logout"_s});
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // The message names the host and port, and the cause follows in parentheses.
    QVERIFY2(run.err.startsWith(u"korvex-call: Cannot reach the server 127.0.0.1:%1 ("_s.arg(port)), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCallTcp)
#include "tst_call_tcp.moc"
