// The demo server's TCP listener: framed calls read exactly, refusals of malformed and oversized messages,
// several calls on one connection, and a server that keeps serving after each kind of abuse.
#include "DemoServerFixture.h"
#include "protocol/KorvexError.h"
#include "protocol/TcpFrame.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace ServerTest;

// As in the REST tests, each test gets a fresh server from init, and cleanup checks its handler
// against the script before dropping it.
class TestDemoServerTcp final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsCallsExactly();
    void answersEachMessageOnOneConnection_data();
    void answersEachMessageOnOneConnection();
    void refusesOversizedMessageAndCloses();
    void keepsServingAfterClientGoesAway_data();
    void keepsServingAfterClientGoesAway();

private:
    // Sends a Login through a new TCP connection and expects the answer scripted in init. A
    // KorvexError becomes QFAIL instead of escaping.
    void verifyStillServing();
    // Connects the socket to the TCP port and reports whether it connected within 5 seconds.
    [[nodiscard]] bool connect(QTcpSocket& socket);

    RunningServer m_running;
};

namespace {

// Wraps a message with its TcpFrame header, the 4-byte length that readReply reads back.
QByteArray frame(const QByteArray& message)
{
    return QByteArray::fromStdString(TcpFrame::Frame(message.toStdString()));
}

// Reads one whole reply frame and returns its message; empty when none came. Bytes of later frames stay in
// `pending` for the next read.
QByteArray readReply(QTcpSocket& socket, QByteArray& pending)
{
    // A frame is whole once the 4 header bytes and all the message bytes they announce are there.
    // For example, a header announcing 10 needs 14 bytes.
    const auto whole = [](const QByteArray& got) {
        return got.size() >= 4 && std::size_t(got.size()) >= 4 + TcpFrame::ReadLength(got.constData());
    };
    // The socket is read only when pending lacks a whole frame. After two pipelined frames, the
    // second may already be in pending from the first read.
    if (!whole(pending))
        pending += readUntil(socket, [&](const QByteArray& got) { return whole(pending + got); });
    // If the peer closed the connection or stopped sending before a whole frame came, the result
    // is empty.
    if (!whole(pending))
        return {};
    const auto length = qsizetype(TcpFrame::ReadLength(pending.constData()));
    const QByteArray message = pending.mid(4, length);
    // Only the frame just returned is removed, so the bytes of the next frame stay in pending.
    pending.remove(0, 4 + length);
    return message;
}

// Gives the "error" member of a reply. It is empty when the reply is not a JSON object or has no
// such member.
QString errorOf(const QByteArray& reply)
{
    return QJsonDocument::fromJson(reply).object().value(u"error"_s).toString();
}

} // namespace

void TestDemoServerTcp::init()
{
    QString error;
    m_running = start(loopbackOptions(), &error);
    QVERIFY2(m_running.server, qPrintable(error));
    m_running.handler->answer(u"Login"_s, StringAnswer(u"9C1D"_s));
}

void TestDemoServerTcp::cleanup()
{
    SERVER_VERIFY_AS_SCRIPTED(*m_running.handler);
    m_running = {};
}

bool TestDemoServerTcp::connect(QTcpSocket& socket)
{
    socket.connectToHost(u"127.0.0.1"_s, m_running.server->tcpPort());
    return socket.waitForConnected(5000);
}

void TestDemoServerTcp::verifyStillServing()
{
    const auto connection = connectionTo(*m_running.server, TTALNLoginProtocol::tlpDataSnap);
    QByteArray answer;
    try {
        answer = connection->KorvexExecute(u""_s, u"Login"_s).toByteArray();
    } catch (const KorvexError& error) {
        QFAIL(qPrintable(u"the server no longer serves: "_s + error.message()));
    }
    QCOMPARE(answer, QByteArray::fromStdString(StringAnswer(u"9C1D"_s)));
}

// Two calls are made on one connection. The second passes no parameters or responseData, and the
// handler must read both as empty objects.
void TestDemoServerTcp::readsCallsExactly()
{
    const auto connection = connectionTo(*m_running.server, TTALNLoginProtocol::tlpDataSnap);
    const ordered_json parameters = ordered_json::parse(
        "{\"Version\":\"1.0\",\"Username\":\"Řehoř\",\"Password\":\"a/b\\\\c\\\"d\\ne \xF0\x9F\x98\x80\"}");
    const ordered_json response = ordered_json::array({ordered_json{{"ID", "3"}, {"Nazev", "Účet"}}});
    const JsonText answer = connection->KorvexExecute(u"ž1"_s, u"Login"_s, parameters, response);
    QCOMPARE(answer.toByteArray(), QByteArray::fromStdString(StringAnswer(u"9C1D"_s)));
    (void)connection->KorvexExecute(u""_s, u"Login"_s);

    const std::vector<DemoRequest> received = m_running.handler->received();
    QCOMPARE(received.size(), std::size_t(2));
    QCOMPARE(received[0].hash, u"ž1"_s);
    QCOMPARE(received[0].parameters.dump(), parameters.dump());
    QCOMPARE(received[0].responseData.dump(), response.dump());
    QCOMPARE(received[1].parameters.dump(), "{}");
    QCOMPARE(received[1].responseData.dump(), "{}");
}

void TestDemoServerTcp::answersEachMessageOnOneConnection_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("error"); // a part of the refusal; empty for an answer
    // The first two rows are accepted; the others must be refused with text containing the given
    // part.
    QTest::newRow("call") << QByteArray(R"({"method":"TTarvikMethods.Execute","params":["","Login",{},{}]})")
                          << QString();
    QTest::newRow("call with null parameters")
        << QByteArray(R"({"params":["","Login",null,null],"method":"TTarvikMethods.Execute"})") << QString();
    // An empty message counts as not valid JSON.
    QTest::newRow("empty message") << QByteArray() << u"not valid JSON"_s;
    QTest::newRow("not JSON") << QByteArray("Login please") << u"not valid JSON"_s;
    // The REST envelope has no "method" member, so the refusal names "method".
    QTest::newRow("REST envelope") << QByteArray(R"({"_parameters":["","Login",{},{}]})") << u"\"method\""_s;
    QTest::newRow("other method")
        << QByteArray(R"({"method":"TTarvikMethods.Delete","params":["","Login",{},{}]})") << u"\"method\""_s;
    QTest::newRow("no params") << QByteArray(R"({"method":"TTarvikMethods.Execute"})") << u"\"params\""_s;
    QTest::newRow("two params")
        << QByteArray(R"({"method":"TTarvikMethods.Execute","params":["","Login"]})") << u"four elements"_s;
    // A string whose bytes are not valid UTF-8 makes the whole message not valid JSON.
    QTest::newRow("invalid UTF-8")
        << QByteArray("{\"method\":\"TTarvikMethods.Execute\",\"params\":[\"\xC3\x28\",\"Login\",{},{}]}")
        << u"not valid JSON"_s;
}

void TestDemoServerTcp::answersEachMessageOnOneConnection()
{
    QFETCH(const QByteArray, message);
    QFETCH(const QString, error);
    QTcpSocket socket;
    QVERIFY(connect(socket));
    // The message, then a good call on the same connection: a refusal leaves the connection usable.
    const QByteArray good = R"({"method":"TTarvikMethods.Execute","params":["","Login",{},{}]})";
    // Both frames are written at once, so the server must take them apart and answer them in
    // order.
    socket.write(frame(message) + frame(good));
    QByteArray pending;
    const QByteArray first = readReply(socket, pending);
    if (error.isEmpty()) {
        // Over TCP, the answer text comes wrapped as the only element of a "result" array.
        QCOMPARE(first, "{\"result\":[" + QByteArray::fromStdString(StringAnswer(u"9C1D"_s)) + "]}");
    } else {
        QVERIFY2(errorOf(first).contains(error), first.constData());
    }
    QVERIFY(readReply(socket, pending).startsWith("{\"result\":["));
}

void TestDemoServerTcp::refusesOversizedMessageAndCloses()
{
    QTcpSocket socket;
    QVERIFY(connect(socket));
    // The header announces one byte more than the largest message allowed. The server must refuse
    // from the header alone, send an error frame and then close the connection.
    socket.write(QByteArray::fromStdString(TcpFrame::Header(TcpFrame::MaxMessageBytes + 1)) + "{\"method\"");
    QByteArray pending;
    const QByteArray reply = readReply(socket, pending);
    QVERIFY2(errorOf(reply).contains(u"over the limit"_s), reply.constData());
    QVERIFY(closedByPeer(socket));
    verifyStillServing();
}

void TestDemoServerTcp::keepsServingAfterClientGoesAway_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("delayMs"); // of the handler, so that the client may leave while it works
    const QByteArray call = frame(R"({"method":"TTarvikMethods.Execute","params":["","Login",{},{}]})");
    // The client leaves after 2 of the 4 header bytes, after half of the frame, or after the whole
    // call while the handler spends 300 ms on it.
    QTest::newRow("inside the header") << call.left(2) << 0;
    QTest::newRow("inside the message") << call.left(call.size() / 2) << 0;
    QTest::newRow("while the answer is made") << call << 300;
}

void TestDemoServerTcp::keepsServingAfterClientGoesAway()
{
    QFETCH(const QByteArray, bytes);
    QFETCH(const int, delayMs);
    // The delay is set before connecting, so the handler is already slow when the call arrives.
    m_running.handler->setDelay(std::chrono::milliseconds(delayMs));
    {
        QTcpSocket socket;
        QVERIFY(connect(socket));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0);
        // Waiting until the handler has the call makes the socket close while the handler is still
        // sleeping over its answer.
        if (delayMs > 0)
            QTRY_COMPARE(m_running.handler->received().size(), std::size_t(1));
    }
    // The delay is cleared so that the verifying call is answered without waiting.
    m_running.handler->setDelay(std::chrono::milliseconds(0));
    verifyStillServing();
}

QTEST_GUILESS_MAIN(TestDemoServerTcp)
#include "tst_demo_server_tcp.moc"
