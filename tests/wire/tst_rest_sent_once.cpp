// A call reaches the server at most once over REST: a server that takes the call and closes the connection
// without a word must not receive it a second time, since the second copy would run the action again. The
// failure says the server closed the connection, not that it could not be reached.
#include "WireTestHelpers.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestRestSentOnce final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_identity = SelfSignedCertificate::make(); }

    void sendsCallOnceWhenServerClosesWithoutAnswer_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("afterAnswer"); // a call answered on a kept-alive connection comes first
        QTest::newRow("HTTP") << false << false;
        QTest::newRow("HTTPS") << true << false;
        QTest::newRow("HTTP, after a call on a kept-alive connection") << false << true;
        QTest::newRow("HTTPS, after a call on a kept-alive connection") << true << true;
    }

    void sendsCallOnceWhenServerClosesWithoutAnswer()
    {
        QFETCH(const bool, tls);
        QFETCH(const bool, afterAnswer);
        const auto server =
            tls ? std::make_unique<LoopbackHttpServer>(*m_identity) : std::make_unique<LoopbackHttpServer>();
        const auto connection = WireTest::restConnectionTo(*server, tls ? u"HTTPS"_s : u"HTTP"_s);
        if (afterAnswer) {
            server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"first\"")));
            QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"GetBrowseActions"_s); }),
                     "\"first\"");
        }
        server->enqueue(ScriptedAnswer::closeWithoutAnswer());
        const qsizetype before = server->requestCount();

        const QString failure = WireTest::failureOf(
            [&] { (void)connection->KorvexExecute(u"h"_s, u"RunExternalAction"_s, ordered_json{{"ActionID", "7"}}); });

        QCOMPARE(failure, u"The server 127.0.0.1:%1 closed the connection without answering."_s.arg(server->port()));
        // A second copy would come at once; give it time to show.
        QVERIFY(!server->waitForRequests(before + 2, 500ms));
        QCOMPARE(server->requestCount(), before + 1);
        QCOMPARE(server->requests().constLast().body,
                 R"({"_parameters":["h","RunExternalAction",{"ActionID":"7"},{}]})");
        // The server that answers again is called as usual: nothing was left behind.
        server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"again\"")));
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"GetBrowseActions"_s); }),
                 "\"again\"");
        WIRE_VERIFY_AS_SCRIPTED(*server);
    }

private:
    std::optional<SelfSignedCertificate> m_identity;
};

QTEST_GUILESS_MAIN(TestRestSentOnce)
#include "tst_rest_sent_once.moc"
