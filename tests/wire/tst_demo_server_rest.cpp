// The demo server's REST listener: calls as the client escapes them read back exactly, the statuses of wrong
// paths, methods and envelopes, keep-alive, large answers, and a server that keeps serving after malformed
// requests, clients that go away half-way and oversized bodies.
#include "DemoServerFixture.h"
#include "protocol/KorvexError.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace ServerTest;

// Each test runs against its own server: init starts it and scripts Login, and cleanup checks that
// the handler saw nothing unscripted before dropping it.
class TestDemoServerRest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsEscapedCallsExactly_data();
    void readsEscapedCallsExactly();
    void answersByPathMethodAndEnvelope_data();
    void answersByPathMethodAndEnvelope();
    void keepsConnectionAlive();
    void continuesAfterExpect100();
    void servesLargeAnswer();
    void keepsServingAfterAbuse_data();
    void keepsServingAfterAbuse();
    void handlerFailureIsAnError();
    void refusesPortInUse();
    void logsEveryRequest();

private:
    // Sends raw bytes on a fresh connection to the REST port and returns one HTTP answer. If no
    // connection is made within 5 seconds it returns the text "not connected", so the caller's
    // status comparison fails and shows that text.
    [[nodiscard]] QByteArray exchange(const QByteArray& request);
    // Sends a Login through a new REST connection and expects the answer scripted in init. Tests
    // call it after abusing the server to show that it still serves ordinary calls.
    void verifyStillServing();

    // Holds the server and handler of the current test. Each init replaces it, and each cleanup
    // resets it to an empty value.
    RunningServer m_running;
};

namespace {

// The Execute path with its quotes percent-encoded as %22. The envelope rows vary this path to
// test which spellings the server accepts.
const QByteArray ExecutePath = "/datasnap/rest/TTarvikMethods/%22Execute%22";

} // namespace

// Login is scripted here so that verifyStillServing and most tests have an answer. Every other
// method reaches the handler as a deviation unless a test scripts it.
void TestDemoServerRest::init()
{
    QString error;
    // When start fails, it leaves server empty and fills error, as refusesPortInUse also checks.
    m_running = start(loopbackOptions(), &error);
    QVERIFY2(m_running.server, qPrintable(error));
    m_running.handler->answer(u"Login"_s, StringAnswer(u"9C1D"_s));
}

void TestDemoServerRest::cleanup()
{
    // The handler is checked before m_running is reset, because resetting drops the handler and
    // the requests it recorded during the test.
    SERVER_VERIFY_AS_SCRIPTED(*m_running.handler);
    m_running = {};
}

QByteArray TestDemoServerRest::exchange(const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, m_running.server->restPort());
    if (!socket.waitForConnected(5000))
        return "not connected";
    socket.write(request);
    return readHttpAnswer(socket);
}

void TestDemoServerRest::verifyStillServing()
{
    const auto connection = connectionTo(*m_running.server, TTALNLoginProtocol::tlpRest);
    QByteArray answer;
    try {
        // A KorvexError is turned into QFAIL, so a server that stopped serving fails this one test
        // instead of throwing out of the test function.
        answer = connection->KorvexExecute(u""_s, u"Login"_s).toByteArray();
    } catch (const KorvexError& error) {
        QFAIL(qPrintable(u"the server no longer serves: "_s + error.message()));
    }
    QCOMPARE(answer, QByteArray::fromStdString(StringAnswer(u"9C1D"_s)));
}

// The rows cover three cases: an empty hash with no parameters, Czech text mixed with JSON
// escapes, and a character outside the basic plane with escaped control characters and a
// responseData array.
void TestDemoServerRest::readsEscapedCallsExactly_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QByteArray>("responseData"); // empty: none
    QTest::newRow("none") << QString() << QByteArray() << QByteArray();
    QTest::newRow("Czech, solidus, backslash, quote, line break")
        << u"A1/ž"_s
        << QByteArray(R"({"Version":"1.0","Username":"Řehoř Šťastný","Password":"a/b\\c\"d\ne"})")
        << QByteArray();
    QTest::newRow("beyond the basic plane, control characters")
        << u"h"_s << QByteArray("{\"Version\":\"1.0\",\"Where\":\"\xF0\x9F\x98\x80 \\u0001\\t\"}")
        << QByteArray(R"([{"ID":"3","Nazev":"Účetní období"}])");
}

void TestDemoServerRest::readsEscapedCallsExactly()
{
    QFETCH(const QString, hash);
    QFETCH(const QByteArray, parameters);
    QFETCH(const QByteArray, responseData);
    // An empty column becomes nullopt. The handler still receives an empty object in that case, as
    // the dump comparisons below expect.
    std::optional<ordered_json> sentParameters;
    std::optional<ordered_json> sentResponse;
    if (!parameters.isEmpty())
        sentParameters = ordered_json::parse(parameters.toStdString());
    if (!responseData.isEmpty())
        sentResponse = ordered_json::parse(responseData.toStdString());

    const auto connection = connectionTo(*m_running.server, TTALNLoginProtocol::tlpRest);
    const JsonText answer = connection->KorvexExecute(hash, u"Login"_s, sentParameters, sentResponse);
    QCOMPARE(answer.toByteArray(), QByteArray::fromStdString(StringAnswer(u"9C1D"_s)));

    const std::vector<DemoRequest> received = m_running.handler->received();
    // Exactly one request must arrive: the single Login. A second one would mean the client
    // retried or the server split the call.
    QCOMPARE(received.size(), std::size_t(1));
    QCOMPARE(received[0].hash, hash);
    QCOMPARE(received[0].method, u"Login"_s);
    // Compared as text, so that the order of the members counts too.
    QCOMPARE(received[0].parameters.dump(), sentParameters.value_or(ordered_json::object()).dump());
    // A call sent without responseData must also read back as an empty object.
    QCOMPARE(received[0].responseData.dump(), sentResponse.value_or(ordered_json::object()).dump());
}

// Each row gives a raw request, the status it must get, and how its body must start: a result
// envelope for 200, or an error object for every refusal.
void TestDemoServerRest::answersByPathMethodAndEnvelope_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bodyStart");
    // The envelope holds four elements in order: hash, method, parameters and responseData. The
    // refusal rows below break one of these at a time.
    const QByteArray call = R"({"_parameters":["","Login",{},{}]})";
    const QByteArray result = R"({"result":[{"type":)";
    const QByteArray error = R"({"error":")";
    // These four rows are accepted. The quotes may be encoded or raw, a query string is ignored,
    // and HTTP/1.0 is served like HTTP/1.1.
    QTest::newRow("quotes as %22") << post(ExecutePath, call) << 200 << result;
    QTest::newRow("quotes raw") << post("/datasnap/rest/TTarvikMethods/\"Execute\"", call) << 200 << result;
    QTest::newRow("with a query") << post(ExecutePath + "?x=1", call) << 200 << result;
    QTest::newRow("HTTP/1.0") << post(ExecutePath, call).replace("HTTP/1.1", "HTTP/1.0") << 200 << result;
    // A wrong path gets 404, and a GET on the right path gets 405. Every fault in the body or
    // envelope below gets 500.
    QTest::newRow("other method name") << post("/datasnap/rest/TTarvikMethods/%22Run%22", call) << 404 << error;
    QTest::newRow("unquoted") << post("/datasnap/rest/TTarvikMethods/Execute", call) << 404 << error;
    QTest::newRow("root") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << 404 << error;
    QTest::newRow("GET of the call") << QByteArray("GET " + ExecutePath + " HTTP/1.1\r\n\r\n") << 405 << error;
    QTest::newRow("not JSON") << post(ExecutePath, "{\"_parameters\":[") << 500 << error;
    QTest::newRow("empty body") << post(ExecutePath, "") << 500 << error;
    QTest::newRow("array") << post(ExecutePath, "[1,2]") << 500 << error;
    QTest::newRow("no _parameters") << post(ExecutePath, R"({"params":["","Login",{},{}]})") << 500 << error;
    QTest::newRow("three elements") << post(ExecutePath, R"({"_parameters":["","Login",{}]})") << 500 << error;
    QTest::newRow("hash a number") << post(ExecutePath, R"({"_parameters":[1,"Login",{},{}]})") << 500 << error;
    QTest::newRow("method missing") << post(ExecutePath, R"({"_parameters":["",null,{},{}]})") << 500 << error;
    QTest::newRow("parameters an array")
        << post(ExecutePath, R"({"_parameters":["","Login",[],{}]})") << 500 << error;
    QTest::newRow("lone surrogate")
        << post(ExecutePath, R"({"_parameters":["\uD800","Login",{},{}]})") << 500 << error;
    // The 200 opening and 200 closing brackets make the responseData nest 200 levels deep. The
    // server must refuse this with 500 and keep working.
    QTest::newRow("nested too deep")
        << post(ExecutePath, R"({"_parameters":["","Login",{},)" + QByteArray(200, '[') + QByteArray(200, ']') + "]}")
        << 500 << error;
}

void TestDemoServerRest::answersByPathMethodAndEnvelope()
{
    QFETCH(const QByteArray, request);
    QFETCH(const int, status);
    QFETCH(const QByteArray, bodyStart);
    const QByteArray answer = exchange(request);
    QCOMPARE(statusOf(answer), status);
    QVERIFY2(bodyOf(answer).startsWith(bodyStart), answer.constData());
    // Every answer carries the JSON content type, the refusals included.
    QVERIFY(answer.contains("Content-Type: application/json"));
    // Every body, the refusals included, is JSON the client can read.
    QVERIFY(QJsonDocument::fromJson(bodyOf(answer)).isObject());
}

// Pipelining check: two requests are written in one piece, then a third follows after both answers
// have been read.
void TestDemoServerRest::keepsConnectionAlive()
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, m_running.server->restPort());
    QVERIFY(socket.waitForConnected(5000));
    // Two requests sent at once, then a third on the same connection: all answered in order.
    const QByteArray call = post(ExecutePath, R"({"_parameters":["","Login",{},{}]})");
    socket.write(call + post("/nowhere", "{}"));
    const QList<QByteArray> answers = httpAnswers(readHttpAnswers(socket, 2));
    QCOMPARE(answers.size(), 2);
    QCOMPARE(statusOf(answers[0]), 200);
    // Only the first answer is checked for the keep-alive header. The 404 that follows must not
    // close the connection either, as the final state check shows.
    QVERIFY(answers[0].contains("Connection: keep-alive"));
    QCOMPARE(statusOf(answers[1]), 404);
    socket.write(call);
    QCOMPARE(statusOf(readHttpAnswer(socket)), 200);
    // After a 200, a 404 and another 200, the server has still not closed the connection.
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
}

// The server must send 100 Continue after reading only the head of the request, then give the real
// answer once the body arrives.
void TestDemoServerRest::continuesAfterExpect100()
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, m_running.server->restPort());
    QVERIFY(socket.waitForConnected(5000));
    const QByteArray body = R"({"_parameters":["","Login",{},{}]})";
    const QByteArray request = post(ExecutePath, body, "Expect: 100-continue\r\n");
    // The body is the tail of the request, so dropping the 34 bytes of the body sends only the
    // head with its Expect header.
    socket.write(request.left(request.size() - body.size()));
    QVERIFY(readHttpAnswer(socket).startsWith("HTTP/1.1 100 Continue\r\n\r\n"));
    socket.write(body);
    QCOMPARE(statusOf(readHttpAnswer(socket)), 200);
}

// The answer is a 25,165,824-character string, fetched through both the REST and the TCP
// transport.
void TestDemoServerRest::servesLargeAnswer()
{
    // A string result of 24 MB: written in pieces by the server, read whole by the client.
    const QString big(24 << 20, u'x');
    m_running.handler->answer(u"GetBrowse"_s, StringAnswer(big));
    for (const auto protocol : {TTALNLoginProtocol::tlpRest, TTALNLoginProtocol::tlpDataSnap}) {
        const auto connection = connectionTo(*m_running.server, protocol);
        const auto result = connection->KorvexExecuteResult(u"h"_s, u"GetBrowse"_s);
        // The result must be a string result; the cast gives nullptr for any other kind.
        const auto* text = dynamic_cast<const TTarvikResultString*>(result.get());
        QVERIFY(text != nullptr);
        // The sizes are compared first, so a failure reports two lengths instead of printing
        // strings of 24 MB.
        QCOMPARE(text->Result.size(), big.size());
        QVERIFY(text->Result == big);
    }
}

// Each row is a malformed or cut-off request. A status of 0 marks a client that leaves without
// waiting for an answer.
void TestDemoServerRest::keepsServingAfterAbuse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status"); // 0: no answer expected
    QTest::newRow("no HTTP at all") << QByteArray("\x16\x03\x01 hello\r\n\r\n", 14) << 400;
    QTest::newRow("bad header line") << QByteArray("POST / HTTP/1.1\r\nno colon here\r\n\r\n") << 400;
    QTest::newRow("HTTP/2 preface") << QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n") << 505;
    // A single header line of 71,680 bytes is too long for the server, so it must answer 431.
    QTest::newRow("head too long")
        << QByteArray("POST " + ExecutePath + " HTTP/1.1\r\nX-Long: " + QByteArray(70 << 10, 'a') + "\r\n\r\n")
        << 431;
    // The request claims a body of 300,000,000 bytes but sends one byte. The server must answer
    // 413 from the header alone, without waiting for the rest.
    QTest::newRow("body too large")
        << QByteArray("POST " + ExecutePath + " HTTP/1.1\r\nContent-Length: 300000000\r\n\r\n{") << 413;
    QTest::newRow("length no number")
        << QByteArray("POST " + ExecutePath + " HTTP/1.1\r\nContent-Length: 12x\r\n\r\n") << 400;
    QTest::newRow("chunked body")
        << QByteArray("POST " + ExecutePath + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
        << 501;
    // Only 14 of the 1000 announced body bytes are sent before the socket is dropped.
    QTest::newRow("gone half-way through the body")
        << QByteArray("POST " + ExecutePath + " HTTP/1.1\r\nContent-Length: 1000\r\n\r\n{\"_parameters\"") << 0;
    QTest::newRow("gone half-way through the head") << QByteArray("POST " + ExecutePath + " HTT") << 0;
}

void TestDemoServerRest::keepsServingAfterAbuse()
{
    QFETCH(const QByteArray, bytes);
    QFETCH(const int, status);
    {
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, m_running.server->restPort());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(bytes);
        // waitForBytesWritten can return false when the bytes were already flushed, so an empty
        // write buffer also counts as written.
        QVERIFY(socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0);
        if (status != 0) {
            const QByteArray answer = readHttpAnswer(socket);
            QCOMPARE(statusOf(answer), status);
            QVERIFY2(bodyOf(answer).startsWith("{\"error\":\""), answer.constData());
            // Each refusal must close the connection as well as answer it.
            QVERIFY2(closedByPeer(socket), "a refused connection must be closed");
        }
        // Otherwise the client goes away here, with its request half sent.
    }
    verifyStillServing();
}

// The handler throws for About. The server must answer 500 with the exception's text in the error
// body and keep serving.
void TestDemoServerRest::handlerFailureIsAnError()
{
    m_running.handler->fail(u"About"_s);
    const QByteArray answer = exchange(post(ExecutePath, R"({"_parameters":["","About",{},{}]})"));
    QCOMPARE(statusOf(answer), 500);
    QVERIFY2(bodyOf(answer).contains("scripted failure"), answer.constData());
    verifyStillServing();
}

// A second server on the first one's REST port must fail to start, with an error naming that port
// and REST. The first server must keep working.
void TestDemoServerRest::refusesPortInUse()
{
    DemoServerOptions options = loopbackOptions();
    options.restPort = m_running.server->restPort();
    QString error;
    const RunningServer second = start(options, &error);
    QVERIFY(!second.server);
    QVERIFY2(error.contains(QString::number(options.restPort)) && error.contains(u"REST"_s), qPrintable(error));
    verifyStillServing();
}

// A separate server writing to a log file gets three requests: a REST Login with a password, a TCP
// Login with a responseData array, and a REST body without _parameters.
void TestDemoServerRest::logsEveryRequest()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DemoServerOptions options = loopbackOptions();
    options.logFile = folder.filePath(u"requests.log"_s);
    QString error;
    RunningServer logged = start(options, &error);
    QVERIFY2(logged.server, qPrintable(error));
    logged.handler->answer(u"Login"_s, StringAnswer(u"9C1D"_s));

    const auto rest = connectionTo(*logged.server, TTALNLoginProtocol::tlpRest);
    (void)rest->KorvexExecute(u"H1"_s, u"Login"_s, ordered_json{{"Version", "1.0"}, {"Password", "tajné"}});
    const auto tcp = connectionTo(*logged.server, TTALNLoginProtocol::tlpDataSnap);
    (void)tcp->KorvexExecute(u"H2"_s, u"Login"_s, std::nullopt, ordered_json::array({1}));
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, logged.server->restPort());
    QVERIFY(socket.waitForConnected(5000));
    // The body "{}" has no _parameters, so the server answers 500. The log's third line must still
    // record the request, with an error that names _parameters.
    socket.write(post(ExecutePath, "{}"));
    QCOMPARE(statusOf(readHttpAnswer(socket)), 500);
    // The log file is read only after this server has stopped.
    logged.server->Stop();
    // cleanup checks only m_running, so this server's handler is checked here.
    SERVER_VERIFY_AS_SCRIPTED(*logged.handler);

    QFile file(options.logFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // trimmed drops the trailing line break, so the split gives one element per logged request:
    // three in all.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(first.value(u"transport"_s).toString(), u"rest"_s);
    QCOMPARE(first.value(u"hash"_s).toString(), u"H1"_s);
    QCOMPARE(first.value(u"method"_s).toString(), u"Login"_s);
    QCOMPARE(first.value(u"parameters"_s).toObject().value(u"Password"_s).toString(), u"***"_s);
    QCOMPARE(first.value(u"dataType"_s).toString(), u"tdtString"_s);
    // bytes is the length of the answer text the handler returned.
    QCOMPARE(first.value(u"bytes"_s).toInt(), int(StringAnswer(u"9C1D"_s).size()));
    QVERIFY(first.value(u"ms"_s).isDouble());
    QVERIFY(QDateTime::fromString(first.value(u"time"_s).toString(), Qt::ISODateWithMs).isValid());
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(second.value(u"transport"_s).toString(), u"tcp"_s);
    // The TCP call sent responseData as [1], so the log must show an array of one element.
    QCOMPARE(second.value(u"responseData"_s).toArray().size(), 1);
    const QJsonObject third = QJsonDocument::fromJson(lines[2]).object();
    QVERIFY(third.value(u"error"_s).toString().contains(u"_parameters"_s));
}

QTEST_GUILESS_MAIN(TestDemoServerRest)
#include "tst_demo_server_rest.moc"
