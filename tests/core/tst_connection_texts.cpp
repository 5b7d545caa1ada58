/*
 * Checks the transport messages in each interface language. One data-driven test turns a short
 * message name into a call to the ConnectionTexts function that builds that message, runs it in
 * the row's language and compares the whole sentence. cleanup() runs after every test function and
 * sets language 2 again, so each test starts from the default.
 */
#include "protocol/ConnectionTexts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The transports' messages in the interface languages, English when nobody chose one.
class ConnectionTextsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test functions run in declaration order, so this one runs before any other test has changed
    // the language.
    void englishUntilChosen();
    void cleanup();
    void messages_data();
    void messages();
};

void ConnectionTextsTest::englishUntilChosen()
{
    // Language 2 is English; the rows below use 0 for Czech and 1 for Slovak.
    QCOMPARE(ConnectionTexts::Language(), 2);
    QCOMPARE(ConnectionTexts::Cancelled(), u"The call was cancelled."_s);
}

void ConnectionTextsTest::cleanup()
{
    ConnectionTexts::SetLanguage(2);
}

void ConnectionTextsTest::messages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cs cannot reach") << 0 << u"reach"_s << u"Nelze se spojit se serverem 127.0.0.1:8211 (refused)."_s;
    QTest::newRow("sk cannot reach") << 1 << u"reach"_s
                                     << u"Nepodarilo sa spojiť so serverom 127.0.0.1:8211 (refused)."_s;
    QTest::newRow("en cannot reach") << 2 << u"reach"_s << u"Cannot reach the server 127.0.0.1:8211 (refused)."_s;
    // Language 3 has no texts of its own and falls back to Czech.
    QTest::newRow("German shows Czech") << 3 << u"reach"_s
                                        << u"Nelze se spojit se serverem 127.0.0.1:8211 (refused)."_s;

    // 300 ms is written in seconds: with a decimal comma in Czech and a decimal point in English.
    QTest::newRow("cs not connected, fraction") << 0 << u"connect 300ms"_s
                                                << u"Nelze se spojit se serverem 127.0.0.1:8211 (spojení nevzniklo do "
                                                   u"0,3 sekundy)."_s;
    // One second uses the Slovak form for a count of one.
    QTest::newRow("sk not connected, one second") << 1 << u"connect 1s"_s
                                                  << u"Nepodarilo sa spojiť so serverom 127.0.0.1:8211 (spojenie "
                                                     u"nevzniklo do 1 sekundy)."_s;
    QTest::newRow("en not connected") << 2 << u"connect 300ms"_s
                                      << u"Cannot reach the server 127.0.0.1:8211 (no connection within 0.3 "
                                         u"seconds)."_s;

    QTest::newRow("cs no answer") << 0 << u"answer 60s"_s << u"Server neodpověděl do 60 sekund."_s;
    QTest::newRow("sk no answer") << 1 << u"answer 60s"_s << u"Server neodpovedal do 60 sekúnd."_s;
    QTest::newRow("en no answer") << 2 << u"answer 60s"_s << u"The server did not answer within 60 seconds."_s;

    // A ten-minute limit is written in minutes, not seconds.
    QTest::newRow("cs deadline in minutes") << 0 << u"deadline 10min"_s
                                            << u"Server 127.0.0.1:8211 nedokončil odpověď do 10 minut, což je "
                                               u"nejdelší doba, jakou smí volání trvat; volání bylo ukončeno."_s;
    QTest::newRow("sk deadline in minutes") << 1 << u"deadline 10min"_s
                                            << u"Server 127.0.0.1:8211 nedokončil odpoveď do 10 minút, čo je "
                                               u"najdlhší čas, aký smie volanie trvať; volanie bolo ukončené."_s;

    // The status message carries the numeric code and the reason phrase; the fourth argument is
    // empty in these rows.
    QTest::newRow("cs HTTP status") << 0 << u"status"_s << u"HTTP 503 Service Unavailable ze serveru 127.0.0.1:8211."_s;
    QTest::newRow("sk HTTP status") << 1 << u"status"_s
                                    << u"HTTP 503 Service Unavailable zo servera 127.0.0.1:8211."_s;
    QTest::newRow("en HTTP status") << 2 << u"status"_s << u"HTTP 503 Service Unavailable from 127.0.0.1:8211."_s;

    // The sizes are passed in bytes: 300 << 20 is 314572800 bytes, which is written as 300 MB, and
    // the limit as 256 MB.
    QTest::newRow("cs too large") << 0 << u"large"_s
                                  << u"Odpověď serveru je příliš velká (300 MB; přijme se nejvýše 256 MB)."_s;
    QTest::newRow("sk cancelled") << 1 << u"cancelled"_s << u"Volanie bolo zrušené."_s;
}

void ConnectionTextsTest::messages()
{
    QFETCH(int, language);
    QFETCH(QString, message);
    QFETCH(QString, expected);

    const QString server = u"127.0.0.1:8211"_s;
    ConnectionTexts::SetLanguage(language);
    QString text;
    // Each message name selects one call; a name matched by no branch leaves text empty, so the
    // comparison fails.
    if (message == u"reach"_s)
        text = ConnectionTexts::CannotReach(server, u"refused"_s);
    else if (message == u"connect 300ms"_s)
        text = ConnectionTexts::NotConnectedWithin(server, 300ms);
    else if (message == u"connect 1s"_s)
        text = ConnectionTexts::NotConnectedWithin(server, 1s);
    else if (message == u"answer 60s"_s)
        text = ConnectionTexts::NoAnswerWithin(60s);
    else if (message == u"deadline 10min"_s)
        text = ConnectionTexts::CallDeadlinePassed(server, 10min);
    else if (message == u"status"_s)
        text = ConnectionTexts::HttpStatus(503, u"Service Unavailable"_s, server, QString());
    else if (message == u"large"_s)
        text = ConnectionTexts::AnswerTooLarge(std::size_t(300) << 20, std::size_t(256) << 20);
    else if (message == u"cancelled"_s)
        text = ConnectionTexts::Cancelled();
    // The whole sentence must match, including the server address, the punctuation and the number
    // format.
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(ConnectionTextsTest)
#include "tst_connection_texts.moc"
