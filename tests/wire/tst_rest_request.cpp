// What a REST call puts on the wire: the envelope escaped to ASCII byte for byte, the method, path and
// headers over plain HTTP and TLS alike, and nothing at all for a transport this build does not have.
#include "protocol/RestTransport.h"
#include "WireTestHelpers.h"

#include <QTest>

using namespace Qt::StringLiterals;

// moc reads a raw string as a plain one, so \" and unpaired quotes stay out of raw strings in this file.

namespace {

// Empty text stands for "send nothing", so the call is made with std::nullopt instead of an empty
// object. Otherwise ordered_json parses the text and keeps keys in the order written, which the
// key-order row depends on.
std::optional<ordered_json> jsonOrNone(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return ordered_json::parse(text.constData(), text.constData() + text.size());
}

} // namespace

// Each test drives a REST connection against a LoopbackHttpServer. It then compares what the
// server recorded with the exact bytes and headers expected.
class TestRestRequest final : public QObject
{
    Q_OBJECT

private slots:
    // One self-signed identity is made for the whole run and shared by every TLS row of
    // sendsRestHeaders.
    void initTestCase() { m_identity = SelfSignedCertificate::make(); }

    void sendsEnvelopeByteForByte_data()
    {
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("parameters");   // JSON text; empty sends none
        QTest::addColumn<QByteArray>("responseData"); // JSON text; empty sends none
        QTest::addColumn<QByteArray>("body");

        // With no parameters and no response data, both slots still go out as empty objects {};
        // they are not left out of the array.
        QTest::newRow("sign-in with nothing") << u""_s << u"Login"_s << QByteArray() << QByteArray()
                                              << QByteArray(R"({"_parameters":["","Login",{},{}]})");
        // Only the slash in the hash is escaped, as \/; the + and = characters pass unchanged.
        QTest::newRow("hash with a slash")
            << u"Zm9v/YmFy+cQ=="_s << u"UkazAgendy"_s << QByteArray(R"({"Version":"1"})") << QByteArray()
            << QByteArray(R"({"_parameters":["Zm9v\/YmFy+cQ==","UkazAgendy",{"Version":"1"},{}]})");
        QTest::newRow("response data without parameters")
            << u"h"_s << u"SpustAkci"_s << QByteArray() << QByteArray(R"({"Row":1})")
            << QByteArray(R"({"_parameters":["h","SpustAkci",{},{"Row":1}]})");
        QTest::newRow("czech, slash, backslash, quote, line break")
            << u""_s << u"UkazAgendy"_s << QByteArray(R"({"Název":"Příkaz/a\\b\u0022c\nd"})") << QByteArray()
            << QByteArray("{\"_parameters\":[\"\",\"UkazAgendy\",{\"N\\u00E1zev\":\"P\\u0159\\u00EDkaz\\/"
                          "a\\\\b\\\"c\\nd\"},{}]}");
        QTest::newRow("beyond the basic plane")
            << u""_s << u"M"_s << QByteArray("{\"Text\":\"\xF0\x9F\x98\x80\"}") << QByteArray()
            << QByteArray(R"({"_parameters":["","M",{"Text":"\uD83D\uDE00"},{}]})");
        QTest::newRow("control characters and DEL, upper-case hex")
            << u""_s << u"M"_s << QByteArray(R"({"Text":"a\tb\u0001c\u001fd\u007F"})") << QByteArray()
            << QByteArray(R"({"_parameters":["","M",{"Text":"a\tb\u0001c\u001Fd\u007F"},{}]})");
        // Numbers, booleans, null, arrays and empty objects pass unchanged. Keys stay in insertion
        // order, Z before A, not sorted.
        QTest::newRow("other values and the order of keys kept")
            << u""_s << u"M"_s << QByteArray(R"({"Z":12,"A":1.5,"B":true,"N":null,"L":[1,"x"],"O":{}})")
            << QByteArray(R"({"Z":[]})")
            << QByteArray(
                   R"({"_parameters":["","M",{"Z":12,"A":1.5,"B":true,"N":null,"L":[1,"x"],"O":{}},{"Z":[]}]})");
    }

    // The body is checked twice. First as the server received it through KorvexExecute, then as
    // RestTransport::RequestBody builds it from a KorvexCall, so both paths must produce the same
    // bytes.
    void sendsEnvelopeByteForByte()
    {
        QFETCH(const QString, hash);
        QFETCH(const QString, method);
        QFETCH(const QByteArray, parameters);
        QFETCH(const QByteArray, responseData);
        QFETCH(const QByteArray, body);
        LoopbackHttpServer server;
        server.enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"ok\"")));

        const auto connection = WireTest::restConnectionTo(server);
        QCOMPARE(WireTest::answerOf([&] {
                     return connection->KorvexExecute(hash, method, jsonOrNone(parameters),
                                                      jsonOrNone(responseData));
                 }),
                 "\"ok\"");

        // QList::value gives a default RecordedRequest when nothing was recorded. A missing
        // request then fails the comparison instead of indexing out of range.
        const RecordedRequest request = server.requests().value(0);
        QCOMPARE(request.body, body);
        // Content-Length must equal the body's byte count. The escaped body is pure ASCII, so
        // bytes and characters agree.
        QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
        KorvexCall call{hash, method};
        // A missing part becomes an empty object, matching the {} the wire form shows.
        call.parameters = jsonOrNone(parameters).value_or(ordered_json::object());
        call.responseData = jsonOrNone(responseData).value_or(ordered_json::object());
        QCOMPARE(RestTransport::RequestBody(call), body);
        WIRE_VERIFY_AS_SCRIPTED(server);
    }

    void sendsRestHeaders_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("tls");
        // The scheme is accepted in upper and lower case. The tls column only picks which kind of
        // server listens.
        QTest::newRow("HTTP") << u"HTTP"_s << false;
        QTest::newRow("http") << u"http"_s << false;
        QTest::newRow("HTTPS") << u"HTTPS"_s << true;
        QTest::newRow("https") << u"https"_s << true;
    }

    void sendsRestHeaders()
    {
        QFETCH(const QString, scheme);
        QFETCH(const bool, tls);
        const auto server =
            tls ? std::make_unique<LoopbackHttpServer>(*m_identity) : std::make_unique<LoopbackHttpServer>();
        server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"ok\"")));

        const auto connection = WireTest::restConnectionTo(*server, scheme);
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); }), "\"ok\"");

        const QList<RecordedRequest> requests = server->requests();
        QCOMPARE(requests.size(), 1);
        const RecordedRequest& request = requests[0];
        QCOMPARE(request.method, "POST");
        // The quotes around the method are part of the path; a URL writer may percent-encode them.
        QVERIFY2(request.target == R"(/datasnap/rest/TTarvikMethods/"Execute")" ||
                     request.target == "/datasnap/rest/TTarvikMethods/%22Execute%22",
                 request.target.constData());
        QCOMPARE(request.version, "HTTP/1.1");
        // The Host header must carry the loopback address and the port the server actually bound.
        QCOMPARE(request.header("Host"), "127.0.0.1:" + QByteArray::number(server->port()));
        // Only the media type is compared, case-insensitively, so a charset parameter after the
        // semicolon is allowed.
        QCOMPARE(request.header("Content-Type").split(';').first().trimmed().toLower(), "application/json");
        // Each of these headers must appear exactly once, and its value must match exactly,
        // including the trailing comma.
        QCOMPARE(request.headerCount("Accept"), 1);
        QCOMPARE(request.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
        QCOMPARE(request.headerCount("Accept-Charset"), 1);
        QCOMPARE(request.header("Accept-Charset"), "UTF-8, *;q=0.8");
        QCOMPARE(request.body, R"({"_parameters":["","Login",{},{}]})");
        WIRE_VERIFY_AS_SCRIPTED(*server);
    }

    void refusesUnsupportedProtocolBeforeSending_data()
    {
        QTest::addColumn<TTALNLoginProtocol>("protocol");
        QTest::newRow("unknown") << TTALNLoginProtocol::tlpUnknown;
    }

    void refusesUnsupportedProtocolBeforeSending()
    {
        QFETCH(const TTALNLoginProtocol, protocol);
        LoopbackHttpServer server;
        const auto connection = WireTest::restConnectionTo(server);
        connection->LoginProtocol = protocol;

        const QString expected = u"Nepodporovaný protokol připojení."_s;
        // Both entry points must fail with the same exact message.
        QCOMPARE(WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); }), expected);
        QCOMPARE(WireTest::failureOf([&] { (void)connection->KorvexExecuteResult(u""_s, u"Login"_s); }),
                 expected);
        // Zero connections proves the refusal happens before any socket is opened, not after a
        // failed send.
        QCOMPARE(server.connectionCount(), 0);
        QCOMPARE(server.requestCount(), 0);
    }

private:
    // Held in an optional so it can be created in initTestCase rather than in the constructor.
    std::optional<SelfSignedCertificate> m_identity;
};

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRestRequest)
#include "tst_rest_request.moc"
