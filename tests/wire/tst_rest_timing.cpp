// Time on the wire: a call gives up at its idle time-out or at its deadline and leaves the connection usable, a
// slow answer within them still arrives, a cancelled call ends at once, and calls from several threads take turns
// instead of overlapping.
#include "WireTestHelpers.h"

#include <algorithm>
#include <latch>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestRestTiming final : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_server = std::make_unique<LoopbackHttpServer>(); }
    void cleanup() { WIRE_VERIFY_AS_SCRIPTED(*m_server); }

    void keepsToTimeOut_data()
    {
        QTest::addColumn<ScriptedAnswer>("reply");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("arrives");
        const ScriptedAnswer abc = ScriptedAnswer::result(QByteArrayLiteral("\"abc\""));
        QTest::newRow("never answered") << ScriptedAnswer::hang() << 300 << false;
        QTest::newRow("body stops half way") << abc.stalledAfter(8) << 300 << false;
        QTest::newRow("slow, within the time-out") << abc.after(200ms) << 2000 << true;
        // Every byte restarts the idle time-out, so an answer that takes longer than it in all still arrives.
        QTest::newRow("dripping, each byte within the time-out") << abc.dripped(30ms) << 300 << true;
    }

    void keepsToTimeOut()
    {
        QFETCH(const ScriptedAnswer, reply);
        QFETCH(const int, timeoutMs);
        QFETCH(const bool, arrives);
        m_server->enqueue(reply);
        const auto connection = WireTest::restConnectionTo(*m_server);
        connection->setTimeout(std::chrono::milliseconds(timeoutMs));

        QElapsedTimer clock;
        clock.start();
        QByteArray answer;
        const QString failure =
            WireTest::failureOf([&] { answer = connection->KorvexExecute(u""_s, u"Login"_s).toByteArray(); });
        const qint64 elapsed = clock.elapsed();
        if (arrives) {
            QCOMPARE(failure, WireTest::Succeeded);
            QCOMPARE(answer, "\"abc\"");
            QCOMPARE_GE(elapsed, reply.delay().count());
            return;
        }
        QVERIFY(failure != WireTest::Succeeded && !failure.trimmed().isEmpty());
        // Timers may fire a little early; much earlier, or long after, means the time-out was not the cause.
        QCOMPARE_GE(elapsed, timeoutMs * 9 / 10);
        QCOMPARE_LT(elapsed, timeoutMs + 1500);

        // The abandoned call leaves nothing behind: the next one goes through.
        m_server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"next\"")));
        connection->setTimeout(5s);
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); }),
                 "\"next\"");
    }

    // A server that sends its answer a byte at a time never lets the idle time-out run out; the call's deadline
    // ends it all the same.
    void endsAtDeadlineWhileDripping()
    {
        m_server->enqueue(ScriptedAnswer::largeResult(4000).dripped(10ms));
        const auto connection = WireTest::restConnectionTo(*m_server);
        connection->setTimeout(2s);
        connection->setCallDeadline(700ms);

        QElapsedTimer clock;
        clock.start();
        const QString failure = WireTest::failureOf([&] { (void)connection->KorvexExecute(u""_s, u"GetBrowse"_s); });
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(failure, u"The server 127.0.0.1:%1 did not complete its answer within 0.7 seconds, the longest a "
                          "call may take; the call was given up."_s.arg(m_server->port()));
        QCOMPARE_GE(elapsed, 600);
        QCOMPARE_LT(elapsed, 2000);
    }

    void cancelAbandonsCallAtOnce_data()
    {
        QTest::addColumn<ScriptedAnswer>("reply");
        QTest::newRow("waiting for the answer") << ScriptedAnswer::hang();
        QTest::newRow("while the answer drips") << ScriptedAnswer::largeResult(4000).dripped(10ms);
    }

    // Another thread cancels the token bound to the calling thread: the blocked call fails at once as cancelled,
    // and the transport serves the next call as usual.
    void cancelAbandonsCallAtOnce()
    {
        QFETCH(const ScriptedAnswer, reply);
        m_server->enqueue(reply);
        const auto connection = WireTest::restConnectionTo(*m_server);
        connection->setTimeout(20s);
        const auto token = std::make_shared<KorvexCancellation>();

        std::optional<KorvexError> error;
        QElapsedTimer sinceCancel;
        std::thread call([&] {
            const KorvexCancellation::Scope scope(token);
            error = WireTest::errorOf([&] { (void)connection->KorvexExecute(u""_s, u"RunExternalAction"_s); });
        });
        QVERIFY(m_server->waitForRequests(1));
        std::this_thread::sleep_for(200ms);
        sinceCancel.start();
        token->Cancel();
        call.join();
        const qint64 elapsed = sinceCancel.elapsed();

        QVERIFY(error.has_value());
        QCOMPARE(error->kind(), KorvexError::Kind::Cancelled);
        QCOMPARE(error->message(), u"The call was cancelled."_s);
        QCOMPARE_LT(elapsed, 500);
        QCOMPARE(m_server->requestCount(), 1);

        m_server->enqueue(ScriptedAnswer::result(QByteArrayLiteral("\"next\"")));
        QCOMPARE(WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, u"Login"_s); }), "\"next\"");
    }

    // A call made with a token already cancelled fails without sending anything.
    void cancelledCallSendsNothing()
    {
        const auto connection = WireTest::restConnectionTo(*m_server);
        const auto token = std::make_shared<KorvexCancellation>();
        token->Cancel();
        const KorvexCancellation::Scope scope(token);
        const std::optional<KorvexError> error =
            WireTest::errorOf([&] { (void)connection->KorvexExecute(u""_s, u"RunExternalAction"_s); });
        QVERIFY(error.has_value() && error->cancelled());
        QCOMPARE(m_server->connectionCount(), 0);
    }

    // Two threads call at once on one connection. Each request must reach the server only after the answer
    // before it has gone out, and each thread must get the answers to its own calls.
    void callsFromTwoThreadsTakeTurns()
    {
        constexpr int Threads = 2;
        constexpr int CallsEach = 3;
        for (int i = 0; i < Threads * CallsEach; ++i)
            m_server->enqueue(ScriptedAnswer::respond([](const RecordedRequest& request) {
                // Echoes the method name, which says which thread and which call it was.
                const QString method = QJsonDocument::fromJson(request.body)
                                           .object()
                                           .value(u"_parameters")
                                           .toArray()
                                           .at(1)
                                           .toString();
                return ScriptedAnswer::result(QByteArray('"' + method.toUtf8() + '"')).after(60ms);
            }));
        const auto connection = WireTest::restConnectionTo(*m_server);

        std::latch start(Threads);
        std::vector<QStringList> answers(Threads);
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int c = 0; c < CallsEach; ++c) {
                    const QString method = u"T%1C%2"_s.arg(t).arg(c);
                    answers[t].append(QString::fromUtf8(
                        WireTest::answerOf([&] { return connection->KorvexExecute(u""_s, method); })));
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        for (int t = 0; t < Threads; ++t) {
            for (int c = 0; c < CallsEach; ++c)
                QCOMPARE(answers[t].value(c), u"\"T%1C%2\""_s.arg(t).arg(c));
        }
        QList<RecordedRequest> requests = m_server->requests();
        QCOMPARE(requests.size(), Threads * CallsEach);
        std::sort(requests.begin(), requests.end(), [](const RecordedRequest& a, const RecordedRequest& b) {
            return a.startedNs < b.startedNs;
        });
        for (qsizetype i = 1; i < requests.size(); ++i) {
            QVERIFY(requests[i - 1].answeredNs >= 0);
            QVERIFY2(
                requests[i].startedNs > requests[i - 1].answeredNs,
                qPrintable(u"request %1 began before the answer to request %2 went out"_s.arg(i).arg(i - 1)));
        }
    }

private:
    std::unique_ptr<LoopbackHttpServer> m_server;
};

QTEST_GUILESS_MAIN(TestRestTiming)
#include "tst_rest_timing.moc"
