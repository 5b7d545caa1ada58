// How a REST call handles each kind of answer: the answer taken from "result", the server's error text,
// bodies that are no answer, a server that is not there, redirects, large bodies, and decoding into a result
// object.
#include "protocol/RestTransport.h"
#include "WireTestHelpers.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

// moc reads a raw string as a plain one, so \" and unpaired quotes stay out of raw strings in this file.

namespace {

// A TTarvikResultString in the server's reflection format.
QByteArray stringResult(const QByteArray& result, bool isError, const QByteArray& errorMessage)
{
    // The template holds %1, %2 and %3, replaced in that order. For example, stringResult("abc",
    // false, "") yields "Result":"abc", "IsError":false and "ErrorMessage":"".
    QByteArray text = R"({"type":"TarvikResultTypes.ResultString.TTarvikResultString","id":1,"fields":{)"
                      R"("Result":"%1","Version":"","Method":"Login","IsError":%2,"ErrorMessage":"%3",)"
                      R"("ResultType":"trtResult","DataType":"tdtString"}})";
    return text.replace("%1", result).replace("%2", isError ? "true" : "false").replace("%3", errorMessage);
}

} // namespace

class TestRestAnswers final : public QObject
{
    Q_OBJECT

private slots:
    // Every test function, and every data row, gets a fresh server, so scripted answers and
    // recorded requests never carry over.
    void init() { m_server = std::make_unique<LoopbackHttpServer>(); }
    // cleanup runs after each row. The server's script is therefore checked before init replaces
    // the server.
    void cleanup() { WIRE_VERIFY_AS_SCRIPTED(*m_server); }

    void returnsFirstElementOfResult_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("answer");
        // The answer is the raw JSON text of the first element of "result", quotes included, not a
        // decoded value.
        QTest::newRow("string") << QByteArray(R"({"result":["abc"]})") << QByteArray(R"("abc")");
        QTest::newRow("first of two")
            << QByteArray(R"({"result":["first","second"]})") << QByteArray(R"("first")");
        QTest::newRow("object") << QByteArray(R"({"result":[{"a":[1,{"b":null}]},2]})")
                                << QByteArray(R"({"a":[1,{"b":null}]})");
        QTest::newRow("number") << QByteArray(R"({"result":[42]})") << QByteArray("42");
        QTest::newRow("escapes kept as sent") << QByteArray("{\"result\":[\"P\\u0159\\/\\\"x\\\"\"]}")
                                              << QByteArray("\"P\\u0159\\/\\\"x\\\"\"");
        // Whitespace around the element is dropped, but whitespace inside it is kept. Here the
        // result is {"a": 1} with its inner space.
        QTest::newRow("spaced object")
            << QByteArray("{ \"result\" : [ {\"a\": 1} , 2 ] }\n") << QByteArray(R"({"a": 1})");
        QTest::newRow("spaced string")
            << QByteArray("{\"result\":[ \"abc\" ,\n\"second\"]}") << QByteArray(R"("abc")");
    }

    void returnsFirstElementOfResult()
    {
        QFETCH(const QByteArray, reply);
        QFETCH(const QByteArray, answer);
        m_server->enqueue(ScriptedAnswer::json(reply));
        const auto connection = WireTest::restConnectionTo(*m_server);
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); }), answer);
    }

    void failsWithServerErrorText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // The message is the raw JSON of the "error" value, quotes included. A 200 status with an
        // error body still fails.
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"boom"})") << uR"("boom")"_s;
        QTest::newRow("200") << 200 << QByteArray(R"({"error":"boom"})") << uR"("boom")"_s;
        QTest::newRow("400, spaced") << 400 << QByteArray(R"({ "error" : "bad request" })")
                                     << uR"("bad request")"_s;
        // A non-string error value is returned as its JSON text.
        QTest::newRow("500, object") << 500 << QByteArray(R"({"error":{"code":7}})") << uR"({"code":7})"_s;
    }

    void failsWithServerErrorText()
    {
        QFETCH(const int, status);
        QFETCH(const QByteArray, reply);
        QFETCH(const QString, message);
        m_server->enqueue(ScriptedAnswer::status(status, reply));
        const auto connection = WireTest::restConnectionTo(*m_server);
        QCOMPARE(WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); }), message);
    }

    void failsOnBodyThatIsNoAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("contentType");
        const QByteArray page = QByteArrayLiteral("<html><body><h1>Bad Gateway</h1></body></html>");
        QTest::newRow("page, 200") << 200 << page << QByteArray("text/html");
        QTest::newRow("page, 502") << 502 << page << QByteArray("text/html");
        QTest::newRow("text, 404") << 404 << QByteArray("Not Found") << QByteArray("text/plain");
        // An empty body, a cut-off object, an object with neither key, and an empty result array
        // must all fail, never yield an answer.
        QTest::newRow("empty, 200") << 200 << QByteArray() << QByteArray("application/json");
        QTest::newRow("cut short") << 200 << QByteArray(R"({"result":["abc"])")
                                   << QByteArray("application/json");
        QTest::newRow("neither result nor error")
            << 200 << QByteArray("{}") << QByteArray("application/json");
        QTest::newRow("empty result")
            << 200 << QByteArray(R"({"result":[]})") << QByteArray("application/json");
    }

    void failsOnBodyThatIsNoAnswer()
    {
        QFETCH(const int, status);
        QFETCH(const QByteArray, reply);
        QFETCH(const QByteArray, contentType);
        m_server->enqueue(ScriptedAnswer::status(status, reply, contentType));
        const auto connection = WireTest::restConnectionTo(*m_server);
        const QString failure =
            WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); });
        // failureOf returns the Succeeded sentinel when the call did not throw, so this rules out
        // a silent success.
        QVERIFY(failure != WireTest::Succeeded);
        QVERIFY2(!failure.trimmed().isEmpty(), "the failure must tell the user something");
    }

    void namesHttpStatusOfBodyThatIsNoAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message"); // %1 is the server's port
        const QByteArray page = QByteArrayLiteral("<html><body><h1>Error</h1></body></html>");
        QTest::newRow("401, page") << 401 << page << QByteArray("text/html")
                                   << u"HTTP 401 Unauthorized from 127.0.0.1:%1."_s;
        QTest::newRow("403, page") << 403 << page << QByteArray("text/html")
                                   << u"HTTP 403 Forbidden from 127.0.0.1:%1."_s;
        QTest::newRow("404, text") << 404 << QByteArray("Not Found") << QByteArray("text/plain")
                                   << u"HTTP 404 Not Found from 127.0.0.1:%1."_s;
        QTest::newRow("500, page") << 500 << page << QByteArray("text/html")
                                   << u"HTTP 500 Internal Server Error from 127.0.0.1:%1."_s;
        QTest::newRow("502, page") << 502 << page << QByteArray("text/html")
                                   << u"HTTP 502 Bad Gateway from 127.0.0.1:%1."_s;
        // A body marked as JSON that is not JSON gives the same bare status message as the HTML
        // page.
        QTest::newRow("502, page sent as JSON") << 502 << page << QByteArray("application/json")
                                                << u"HTTP 502 Bad Gateway from 127.0.0.1:%1."_s;
        QTest::newRow("500, empty") << 500 << QByteArray() << QByteArray()
                                    << u"HTTP 500 Internal Server Error from 127.0.0.1:%1."_s;
        // A JSON body keeps what was wrong with it.
        QTest::newRow("404, JSON of another kind")
            << 404 << QByteArray(R"({"message":"no such resource"})") << QByteArray("application/json")
            << u"HTTP 404 Not Found from 127.0.0.1:%1: The server's reply has neither a result nor an error."_s;
        // For a JSON body the reader's complaint follows the status text after a colon.
        QTest::newRow("500, JSON cut short")
            << 500 << QByteArray(R"({"result":["abc")") << QByteArray("application/json")
            << u"HTTP 500 Internal Server Error from 127.0.0.1:%1: The server's answer cannot be read (it ends "
               "before an array or object is closed; reading the reply)."_s;
    }

    void namesHttpStatusOfBodyThatIsNoAnswer()
    {
        QFETCH(const int, status);
        QFETCH(const QByteArray, reply);
        QFETCH(const QByteArray, contentType);
        QFETCH(const QString, message);
        m_server->enqueue(ScriptedAnswer::status(status, reply, contentType));
        const auto connection = WireTest::restConnectionTo(*m_server);
        QCOMPARE(WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); }),
                 message.arg(m_server->port()));
    }

    void expandsCompressedAnswer_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("gzip") << QByteArray("gzip");
        QTest::newRow("deflate") << QByteArray("deflate");
    }

    void expandsCompressedAnswer()
    {
        QFETCH(const QByteArray, encoding);
        // 3 << 20 asks for a result of about 3 MiB, large enough to need many reads and a real
        // expansion.
        const ScriptedAnswer reply = ScriptedAnswer::largeResult(3 << 20);
        m_server->enqueue(reply.compressed(encoding));
        const auto connection = WireTest::restConnectionTo(*m_server);
        const QByteArray answer =
            WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); });
        // {"result":[ is 11 bytes and ]} is 2, so mid(11, size - 13) is the first element's text.
        QCOMPARE(answer, reply.body().mid(11, reply.body().size() - 13));
        // The request must advertise gzip in Accept-Encoding, or a server would have no reason to
        // compress.
        QVERIFY(m_server->requests().value(0).header("Accept-Encoding").contains("gzip"));
    }

    // A small compressed answer that expands past the limit is refused as too large, while it expands. The
    // transport is given a limit of 4 MiB here, so that the test need not expand 256 MiB.
    void refusesAnswerTooLargeOnceExpanded_data() { expandsCompressedAnswer_data(); }

    void refusesAnswerTooLargeOnceExpanded()
    {
        QFETCH(const QByteArray, encoding);
        // 4 << 20 is 4194304 bytes. The filler expands to exactly one byte more than that.
        constexpr std::size_t Limit = std::size_t(4) << 20;
        m_server->enqueue(ScriptedAnswer::compressedFiller(encoding, qint64(Limit) + 1));
        RestTransport transport;
        KorvexEndpoint endpoint = WireTest::endpointOf(*m_server);
        // The limit is set on a copy of the endpoint and passed to the transport directly, so only
        // this call uses the smaller limit.
        endpoint.maxAnswerBytes = Limit;
        QCOMPARE(WireTest::failureOf([&] { (void)transport.Execute(endpoint, KorvexCall{u""_s, u"Login"_s}); }),
                 u"The server's compressed answer is too large once expanded (more than 4 MB)."_s);
    }

    // A port nobody listens on fails at once, not after the time-out.
    void failsWhenNothingListens()
    {
        // Listening on port 0 gets a free port. Closing the listener straight away leaves a port
        // where nothing accepts.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        const auto connection = WireTest::restConnectionTo(*m_server);
        connection->LoginPort = QString::number(port);
        // With a 30 s time-out, finishing under 5000 ms shows that a refused connection is
        // reported at once.
        connection->setTimeout(std::chrono::seconds(30));

        QElapsedTimer clock;
        clock.start();
        const QString failure =
            WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"Login"_s); });
        QVERIFY(failure != WireTest::Succeeded && !failure.trimmed().isEmpty());
        QCOMPARE_LT(clock.elapsed(), 5000);
    }

    void followsRedirect_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closes"); // the server closes the connection after the redirect
        QTest::newRow("307") << 307 << false;
        QTest::newRow("308") << 308 << false;
        QTest::newRow("307, connection closed") << 307 << true;
    }

    // A server that has moved: its old address sends every call on, its new one answers. Each call must
    // arrive at the new address as it was sent (method and body) and reach each address once; a call sent
    // twice doubles the traffic and runs twice on a server that acts at the old address. Repeated, because a
    // doubled call shows only now and then.
    void followsRedirect()
    {
        QFETCH(const int, status);
        QFETCH(const bool, closes);
        const QByteArray newPath = QByteArrayLiteral("/moved/Execute");
        // The responder chooses by target: the new path gets the answer and any other path gets
        // the redirect. A request's order therefore does not matter, only where it goes.
        const auto movedServer = [status, closes, newPath](const RecordedRequest& request) {
            if (request.target == newPath)
                return ScriptedAnswer::result(QByteArrayLiteral("\"moved\""));
            const ScriptedAnswer redirect = ScriptedAnswer::redirect(status, newPath);
            return closes ? redirect.closingConnection() : redirect;
        };
        constexpr int Rounds = 200;
        const auto connection = WireTest::restConnectionTo(*m_server);
        for (int round = 0; round < Rounds; ++round) {
            // Two responders are queued per call, one for the redirect and one for the moved
            // address. A third request would find none.
            m_server->enqueue(ScriptedAnswer::respond(movedServer));
            m_server->enqueue(ScriptedAnswer::respond(movedServer));
            const QByteArray answer =
                WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); });
            QByteArrayList targets; // of this call's requests
            // mid(2 * round) keeps only this call's requests. This relies on every earlier round
            // having recorded exactly two, which the check below enforces.
            for (const RecordedRequest& request : m_server->requests().mid(2 * round))
                targets.append(request.target);
            QVERIFY2(targets.size() == 2, qPrintable(u"call %1 requested %2"_s.arg(round + 1).arg(
                                              QString::fromLatin1(targets.join(", ")))));
            QCOMPARE(answer, "\"moved\"");
        }
        const QList<RecordedRequest> requests = m_server->requests();
        // Requests come in pairs: the even index went to the old path and the odd one to the new
        // path.
        for (qsizetype i = 0; i < requests.size(); i += 2) {
            QVERIFY(requests[i].target.startsWith("/datasnap/rest/TTarvikMethods/"));
            QCOMPARE(requests[i + 1].target, newPath);
            QCOMPARE(requests[i + 1].method, "POST");
            // An equal body and POST method at the new address show the request was resent
            // unchanged, as 307 and 308 require.
            QCOMPARE(requests[i + 1].body, requests[i].body);
        }
    }

    // The transport hands back the reply exactly, in a buffer followed by the zeroed padding the JSON reader
    // relies on, however many reads it took to arrive.
    void transportReturnsReplyWholeAndPadded_data()
    {
        QTest::addColumn<ScriptedAnswer>("reply");
        QTest::newRow("small") << ScriptedAnswer::result(QByteArrayLiteral("\"abc\""));
        // 6 << 20 bytes cannot arrive in a single read, which exercises the transport's buffer
        // growth.
        QTest::newRow("6 MB") << ScriptedAnswer::largeResult(6 << 20);
    }

    void transportReturnsReplyWholeAndPadded()
    {
        QFETCH(const ScriptedAnswer, reply);
        m_server->enqueue(reply);
        RestTransport transport;
        const KorvexEndpoint endpoint = WireTest::endpointOf(*m_server);
        const KorvexCall call{u"hash"_s, u"VratBitmapu"_s};

        PaddedBuffer body;
        // Execute returns the body buffer directly, without decoding it.
        QCOMPARE(WireTest::failureOf([&] { body = transport.Execute(endpoint, call); }), WireTest::Succeeded);
        QCOMPARE(body.size(), std::size_t(reply.body().size()));
        QVERIFY(body.view() == std::string_view(reply.body().constData(), reply.body().size()));
        // Padding bytes past size() must all be zero. This view reads them through data() +
        // size().
        const std::string_view padding(body.data() + body.size(), PaddedBuffer::Padding);
        QVERIFY(padding.find_first_not_of('\0') == std::string_view::npos);
        // The request sent on the wire is exactly what RestTransport::RequestBody builds from the
        // call.
        QCOMPARE(m_server->requests().value(0).body, RestTransport::RequestBody(call));
    }

    // 6 << 20 again: the connection's KorvexExecute must return the whole first element, not a
    // truncated one.
    void returnsLargeAnswerWhole()
    {
        const ScriptedAnswer reply = ScriptedAnswer::largeResult(6 << 20);
        m_server->enqueue(reply);
        const auto connection = WireTest::restConnectionTo(*m_server);
        const QByteArray answer =
            WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); });
        // The answer is the string between {"result":[ and ]}.
        QCOMPARE(answer, reply.body().mid(11, reply.body().size() - 13));
    }

    void decodesResultEndToEnd_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure"); // empty when the call succeeds
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("errorMessage");
        QTest::newRow("string") << stringResult("abc", false, "") << QString() << u"abc"_s << false
                                << QString();
        QTest::newRow("escaped string")
            << stringResult(
                   R"(P\u0159\u00EDli\u0161 \u0022\u017Elu\u0165ou\u010Dk\u00FD\u0022\/k\u016F\u0148)", false,
                   "")
            << QString() << u"Příliš \"žluťoučký\"/kůň"_s << false << QString();
        // An IsError result comes back as an object with its message set. The call itself
        // succeeds, so failure stays empty.
        QTest::newRow("error result returned, not thrown")
            << stringResult("", true, R"(\u0160patn\u00E9 heslo)") << QString() << QString() << true
            << u"Špatné heslo"_s;
        // A type name the decoder does not know makes the call throw with that message, so no
        // result fields are checked.
        QTest::newRow("unknown class")
            << QByteArray(R"({"type":"Other.TOther","id":1,"fields":{"Value":"abc"}})")
            << u"Nepodporovaný typ výsledku."_s << QString() << false << QString();
    }

    void decodesResultEndToEnd()
    {
        QFETCH(const QByteArray, answer);
        QFETCH(const QString, failure);
        QFETCH(const QString, result);
        QFETCH(const bool, isError);
        QFETCH(const QString, errorMessage);
        m_server->enqueue(ScriptedAnswer::result(answer));
        const auto connection = WireTest::restConnectionTo(*m_server);

        std::unique_ptr<TTarvikResult> decoded;
        const auto failed =
            WireTest::failureOf([&] { decoded = connection->KorvexExecuteResult(u""_s, u"Login"_s); });
        // An empty failure column means the call must succeed, which failureOf reports as the
        // Succeeded sentinel.
        QCOMPARE(failed, failure.isEmpty() ? WireTest::Succeeded : failure);
        if (!failure.isEmpty())
            return;
        // The cast must find a TTarvikResultString, because stringResult always names that type.
        const auto* string = dynamic_cast<const TTarvikResultString*>(decoded.get());
        QVERIFY(string != nullptr);
        QCOMPARE(string->Result, result);
        QCOMPARE(string->IsError, isError);
        QCOMPARE(string->ErrorMessage, errorMessage);
    }

private:
    // m_server is replaced by init before each row and checked by cleanup after it.
    std::unique_ptr<LoopbackHttpServer> m_server;
};

QTEST_GUILESS_MAIN(TestRestAnswers)
#include "tst_rest_answers.moc"
