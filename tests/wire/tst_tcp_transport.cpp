// The client's TCP transport: the bytes of a call on the wire, a new connection per call to the host and port
// of the moment, the reading of the reply, and a clear failure for each way a server can fail it.
#include "LoopbackTcpServer.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"
#include "protocol/TcpFrame.h"
#include "WireTestHelpers.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

// Each slot runs against a fresh LoopbackTcpServer. A slot queues one script per expected
// connection. cleanup then fails the slot if the server reported any deviations.
class TestTcpTransport final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, so ports, queued scripts
    // and connection counts never carry over from one row to the next.
    void init() { m_server = std::make_unique<LoopbackTcpServer>(); }
    // A non-empty deviations() text fails the row and becomes the printed reason.
    void cleanup() { QVERIFY2(m_server->deviations().isEmpty(), qPrintable(m_server->deviations())); }

    void sendsOneFramedCall_data();
    void sendsOneFramedCall();
    void opensNewConnectionToCurrentAddressPerCall();
    void worksFromAnyThread();
    void failsClearly_data();
    void failsClearly();
    void failsWhenNothingListens();
    void cancelAbandonsCallAtOnce();

private:
    [[nodiscard]] std::unique_ptr<KorvexConnection> connectionTo(quint16 port) const;

    std::unique_ptr<LoopbackTcpServer> m_server;
};

namespace {

// The one result object carried by every scripted success reply. Answers are compared to this
// exact byte string.
const QByteArray Answer = R"({"type":"TarvikResultTypes.ResultString.TTarvikResultString","id":1,"fields":{"Result":"ok"}})";

// Framing goes through TcpFrame::Frame, so expected and scripted bytes use the client's own
// framing instead of restating its header.
QByteArray frame(const QByteArray& message)
{
    return QByteArray::fromStdString(TcpFrame::Frame(message.toStdString()));
}

QByteArray resultFrame()
{
    // A framed success reply whose "result" array holds Answer alone.
    return frame("{\"result\":[" + Answer + "]}");
}

} // namespace

std::unique_ptr<KorvexConnection> TestTcpTransport::connectionTo(quint16 port) const
{
    auto connection = std::make_unique<KorvexConnection>();
    connection->LoginProtocol = TTALNLoginProtocol::tlpDataSnap;
    // Set to HTTPS on purpose, so the test also shows that a scheme does not change a TCP call.
    connection->LoginHTTP = u"HTTPS"_s; // the scheme of a profile is for REST only
    connection->LoginHost = u"127.0.0.1"_s;
    connection->LoginPort = QString::number(port);
    connection->setTimeout(std::chrono::seconds(10));
    return connection;
}

// Each row gives the hash, optional parameter and response JSON, and the exact message the server
// must receive. An empty column stays nullopt, which the first row expects to be sent as {} in
// both places.
void TestTcpTransport::sendsOneFramedCall_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QByteArray>("parameters"); // empty: none
    QTest::addColumn<QByteArray>("responseData");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("nothing but the method")
        << QString() << QByteArray() << QByteArray()
        << QByteArray(R"({"method":"TTarvikMethods.Execute","params":["","GetMainTree",{},{}]})");
    // UTF-8 as it is: only what JSON requires is escaped, unlike the ASCII body of REST.
    QTest::newRow("Czech, quotes, solidus, line break")
        << u"9C1D"_s << QByteArray(R"({"Version":"1.0","Where":"Řeč \"x\" a/b\\c\nd"})")
        << QByteArray(R"([{"ID":"7"}])")
        << QByteArray(R"({"method":"TTarvikMethods.Execute","params":["9C1D","GetMainTree",)"
                      R"({"Version":"1.0","Where":"Řeč \"x\" a/b\\c\nd"},[{"ID":"7"}]]})");
}

void TestTcpTransport::sendsOneFramedCall()
{
    QFETCH(const QString, hash);
    QFETCH(const QByteArray, parameters);
    QFETCH(const QByteArray, responseData);
    QFETCH(const QByteArray, message);
    // One reply is queued for the single connection the call opens.
    m_server->enqueue({resultFrame()});
    std::optional<ordered_json> sentParameters;
    std::optional<ordered_json> sentResponse;
    // Empty data is left as nullopt rather than parsed, because parsing empty text throws.
    if (!parameters.isEmpty())
        sentParameters = ordered_json::parse(parameters.toStdString());
    if (!responseData.isEmpty())
        sentResponse = ordered_json::parse(responseData.toStdString());

    const auto connection = connectionTo(m_server->port());
    QCOMPARE(WireTest::answerOf([&] {
                 return connection->KorvexExecute(hash, u"GetMainTree"_s, sentParameters, sentResponse);
             }),
             Answer);
    // Exactly one frame must arrive, byte-identical to the framed expectation, so member order,
    // escaping and UTF-8 are all checked at once.
    QCOMPARE(m_server->frames(), QList<QByteArray>{frame(message)});
}

void TestTcpTransport::opensNewConnectionToCurrentAddressPerCall()
{
    // A second server, used to show that a changed LoginPort is read at call time.
    LoopbackTcpServer other;
    m_server->enqueue({resultFrame()});
    // Without a server-side close, the second call still has to end on its own.
    m_server->enqueue({resultFrame(), false}); // left open: the client closes it itself
    other.enqueue({resultFrame()});
    const auto connection = connectionTo(m_server->port());
    for (int call = 0; call < 2; ++call)
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Logout"_s); }), Answer);
    // Two calls opened two connections, so no socket is reused between calls.
    QCOMPARE(m_server->connectionCount(), 2);
    connection->LoginPort = QString::number(other.port());
    QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Logout"_s); }), Answer);
    // Still 2 after the port change: the third call went only to the other server.
    QCOMPARE(m_server->connectionCount(), 2);
    QCOMPARE(other.connectionCount(), 1);
    // cleanup checks only m_server, so the local server's deviations are checked here.
    QVERIFY2(other.deviations().isEmpty(), qPrintable(other.deviations()));
}

void TestTcpTransport::worksFromAnyThread()
{
    // A request worker calls, then the UI thread: the connection of one thread is never used by another.
    m_server->enqueue({resultFrame()});
    m_server->enqueue({resultFrame()});
    const auto connection = connectionTo(m_server->port());
    QByteArray fromWorker;
    // The worker is joined before the main thread calls, so the two calls never overlap. Each call
    // uses one of the two queued replies.
    std::thread worker([&] { fromWorker = WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"A"_s); }); });
    worker.join();
    QCOMPARE(fromWorker, Answer);
    QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"B"_s); }), Answer);
}

void TestTcpTransport::failsClearly_data()
{
    // Each row scripts one way the server fails and a piece of the expected message. A "%1" in
    // that piece is replaced with the server's port in failsClearly.
    QTest::addColumn<TcpScript>("script");
    QTest::addColumn<QString>("failure"); // a part of the message
    QTest::newRow("error reply") << TcpScript{frame(R"({"error":"Neplatné heslo"})")} << u"\"Neplatné heslo\""_s;
    QTest::newRow("closed without answer") << TcpScript{} << u"closed the connection without answering"_s;
    QTest::newRow("closed inside the header") << TcpScript{QByteArray("\0\0", 2)}
                                              << u"before its answer was complete"_s;
    QTest::newRow("closed inside the answer")
        << TcpScript{resultFrame().left(40)} << u"before its answer was complete"_s;
    // A header announcing one byte over the limit, with the socket left open. Only the header can
    // trigger the failure, because no body ever follows.
    QTest::newRow("answer over the limit")
        << TcpScript{QByteArray::fromStdString(TcpFrame::Header(MaxAnswerBytes + 1)), false} << u"too large"_s;
    // Silent and left open, so only the 300 ms idle timeout set in failsClearly can end the call.
    QTest::newRow("silent") << TcpScript{QByteArray(), false} << u"did not answer within 0.3 seconds"_s;
    // Part of a frame, then silence: the idle timeout is expected to fire in the middle of an
    // answer as well.
    QTest::newRow("stops half-way") << TcpScript{resultFrame().left(40), false}
                                    << u"did not answer within 0.3 seconds"_s;
    // No fragment is required here. Only the checks for failure and for a non-empty message apply.
    QTest::newRow("no JSON") << TcpScript{frame("<html>")} << QString();
    QTest::newRow("empty") << TcpScript{frame("")} << u"empty answer"_s;
    // "HTTP" read as a length prefix would claim 1157 MB.
    QTest::newRow("port speaks HTTP")
        << TcpScript{QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")}
        << u"The server 127.0.0.1:%1 answered in HTTP: this port serves HTTP, not the TCP transport."_s;
    // The whole reply is sent paced at 20 ms, under the 300 ms idle timeout. Only the 800 ms call
    // deadline can stop it.
    QTest::newRow("drips past the deadline")
        << TcpScript{resultFrame(), true, std::chrono::milliseconds(20)}
        << u"The server 127.0.0.1:%1 did not complete its answer within 0.8 seconds, the longest a call may take"_s;
}

void TestTcpTransport::failsClearly()
{
    QFETCH(const TcpScript, script);
    QFETCH(const QString, failure);
    m_server->enqueue(script);
    const auto connection = connectionTo(m_server->port());
    // These short limits surface as "0.3 seconds" and "0.8 seconds" in the expected messages, and
    // they keep every row quick.
    connection->setTimeout(std::chrono::milliseconds(300));
    connection->setCallDeadline(std::chrono::milliseconds(800));
    QElapsedTimer clock;
    clock.start();
    const QString message = WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); });
    QVERIFY(message != WireTest::Succeeded);
    QVERIFY2(!message.trimmed().isEmpty(), "the failure must tell the user something");
    QVERIFY2(message.contains(failure.contains(u"%1"_s) ? failure.arg(m_server->port()) : failure), qPrintable(message));
    // The 3 s bound shows that each failure ends on the short limits above, not on the 10 s
    // timeout from connectionTo.
    QCOMPARE_LT(clock.elapsed(), 3000);
}

void TestTcpTransport::failsWhenNothingListens()
{
    QTcpServer closed;
    // Listening on port 0 gets a free local port. Closing it again leaves a port that is expected
    // to refuse connections.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const auto connection = connectionTo(port);
    const QString message = WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); });
    // Only the prefix is fixed, because the system's reason text follows the parenthesis.
    QVERIFY2(message.startsWith(u"Cannot reach the server 127.0.0.1:%1 ("_s.arg(port)), qPrintable(message));

    // 70000 is above 65535, and the call must fail with this exact message.
    connection->LoginPort = u"70000"_s;
    QCOMPARE(WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); }),
             u"The server address 127.0.0.1:70000 is not valid."_s);
}

// Another thread cancels the token bound to the calling thread while the server is silent: the call fails at
// once as cancelled, and the next call goes through.
void TestTcpTransport::cancelAbandonsCallAtOnce()
{
    using namespace std::chrono_literals;
    // The first script stays silent and open, so without the cancel the call would wait for the 10
    // s timeout. The second script answers the call made after the cancel.
    m_server->enqueue({QByteArray(), false});
    m_server->enqueue({resultFrame()});
    const auto connection = connectionTo(m_server->port());
    const auto token = std::make_shared<KorvexCancellation>();
    std::optional<KorvexError> error;
    std::thread call([&] {
        // The scope binds the token to the calling thread for the length of the call, so Cancel
        // from the main thread reaches it.
        const KorvexCancellation::Scope scope(token);
        error = WireTest::errorOf([&] { (void)connection->KorvexExecute(u""_s, u"RunExternalAction"_s); });
    });
    // The pause gives the call time to connect and send its frame before the cancel, which is what
    // makes the single-frame check below hold.
    std::this_thread::sleep_for(300ms);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    token->Cancel();
    call.join();
    // 500 ms is far below the 10 s timeout, so the call has ended because of the cancel.
    QCOMPARE_LT(sinceCancel.elapsed(), 500);
    QVERIFY(error.has_value());
    QCOMPARE(error->kind(), KorvexError::Kind::Cancelled);
    QCOMPARE(error->message(), u"The call was cancelled."_s);
    QCOMPARE(m_server->frames().size(), 1);
    // The next call gets the second queued reply, so cancelling left nothing that blocks later
    // calls.
    QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Logout"_s); }), Answer);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTcpTransport)
#include "tst_tcp_transport.moc"
