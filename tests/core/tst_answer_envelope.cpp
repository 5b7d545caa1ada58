/*
 * Checks how a reply body becomes an answer or a KorvexError. AnswerFromReply must return the raw
 * text of the first element of the "result" array, and must throw for every other shape of body
 * with a message containing the expected fragment. ResultFromAnswer must decode a class named by
 * "type" into its C++ type and reject unknown types with the text from CoreTexts, and
 * KorvexExecute must refuse an unknown login protocol.
 */
#include "protocol/CoreTexts.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a reply body turns into: the answer, or the failure the user is shown.
class AnswerEnvelopeTest final : public QObject
{
    Q_OBJECT

private slots:
    void takesTheFirstResult_data();
    void takesTheFirstResult();
    void failsWithAClearMessage_data();
    void failsWithAClearMessage();
    void unknownAnswerTypeUsesTheDictionaryText();
    void decodesTheNamedClass();
    void unsupportedProtocolFailsBeforeSending();
};

// Test data holds JSON with unbalanced brackets in raw strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
namespace {
// Wraps the test bytes in the shared PaddedBuffer that AnswerFromReply takes.
std::shared_ptr<const PaddedBuffer> body(const QByteArray& text)
{
    return std::make_shared<const PaddedBuffer>(PaddedBuffer::fromBytes(std::string_view(text.constData(), std::size_t(text.size()))));
}
} // namespace

void AnswerEnvelopeTest::takesTheFirstResult_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("one element") << QByteArray(R"({"result":[{"a":1}]})") << QByteArray(R"({"a":1})");
    QTest::newRow("two elements") << QByteArray(R"({"result":[{"a":1},{"b":2}]})") << QByteArray(R"({"a":1})");
    // The answer keeps its inner spacing as sent; only the text of the first element is cut out.
    QTest::newRow("white space") << QByteArray(" { \"result\" : [ {\"a\" : [1, 2]} , 5 ] } ")
                                 << QByteArray(R"({"a" : [1, 2]})");
    QTest::newRow("null answer") << QByteArray(R"({"result":[null]})") << QByteArray("null");
    // A result present alongside an error is still returned as the answer.
    QTest::newRow("result after error") << QByteArray(R"({"error":"x","result":[{}]})") << QByteArray("{}");
}

void AnswerEnvelopeTest::takesTheFirstResult()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, answer);
    const JsonText text = KorvexConnection::AnswerFromReply(body(reply));
    QCOMPARE(text.toByteArray(), answer);
}

void AnswerEnvelopeTest::failsWithAClearMessage_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    // The error value is quoted as raw JSON text, so a string error keeps its quotes.
    QTest::newRow("error string keeps its quotes") << QByteArray(R"({"error":"Chyba serveru"})")
                                                   << u"\"Chyba serveru\""_s;
    QTest::newRow("error object") << QByteArray(R"({"error":{"code":5}})") << uR"({"code":5})"_s;
    QTest::newRow("neither") << QByteArray(R"({"other":1})") << u"neither a result nor an error"_s;
    QTest::newRow("empty result") << QByteArray(R"({"result":[]})") << u"empty result"_s;
    QTest::newRow("result not an array") << QByteArray(R"({"result":{}})") << u"not an array"_s;
    QTest::newRow("empty body") << QByteArray("  ") << u"empty answer"_s;
    QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>") << u"cannot be read"_s;
    QTest::newRow("not an object") << QByteArray("[1]") << u"not a JSON object"_s;
    QTest::newRow("truncated") << QByteArray(R"({"result":[{"type":"X)") << u"cannot be read"_s;
}

void AnswerEnvelopeTest::failsWithAClearMessage()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    try {
        (void)KorvexConnection::AnswerFromReply(body(reply));
        // QFAIL returns from the test function rather than throwing, so the catch below cannot
        // swallow it.
        QFAIL("no failure");
    } catch (const KorvexError& error) {
        // Only a fragment has to match; QVERIFY2 prints the actual message when it does not.
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void AnswerEnvelopeTest::unknownAnswerTypeUsesTheDictionaryText()
{
    const JsonText answer = JsonText::copyOf(std::string_view(R"({"type":"Other","fields":{}})"));
    try {
        (void)KorvexConnection::ResultFromAnswer(answer);
        QFAIL("no failure");
    } catch (const KorvexError& error) {
        // With no lookup set, the built-in text is used.
        QCOMPARE(error.message(), u"Nepodporovaný typ výsledku."_s);
    }
    // The lookup answers only the unsupported-type key and gives empty text for every other key.
    CoreTexts::SetLookup([](const QString& key) {
        return key == u"xLensUnsupportedResultType" ? u"Unsupported result type."_s : QString();
    });
    // The call is made once more below because this macro does not give access to the caught
    // exception's message.
    QVERIFY_THROWS_EXCEPTION(KorvexError, (void)KorvexConnection::ResultFromAnswer(answer));
    try {
        (void)KorvexConnection::ResultFromAnswer(answer);
    } catch (const KorvexError& error) {
        QCOMPARE(error.message(), u"Unsupported result type."_s);
    }
    // Restores the empty lookup the test started with, so later tests see the built-in texts.
    CoreTexts::SetLookup({});
}

void AnswerEnvelopeTest::decodesTheNamedClass()
{
    const QByteArray reply = R"({"result":[{"type":"TarvikResultTypes.ResultBoolean.TTarvikResultBoolean","id":1,
        "fields":{"Result":true,"IsError":true,"ErrorMessage":"Pozor","ResultType":"trtRequest"}}]})";
    const auto result = KorvexConnection::ResultFromAnswer(KorvexConnection::AnswerFromReply(body(reply)));
    const auto* boolean = dynamic_cast<const TTarvikResultBoolean*>(result.get());
    QVERIFY(boolean);
    QVERIFY(boolean->Result);
    QVERIFY(boolean->IsError); // an error result is handed back, not turned into a failure
    QCOMPARE(boolean->ErrorMessage, u"Pozor"_s);
    QCOMPARE(boolean->ResultType, TTarvikResultType::trtRequest);
}

void AnswerEnvelopeTest::unsupportedProtocolFailsBeforeSending()
{
    KorvexConnection connection;
    // An unknown protocol must fail before anything is sent, so no server is needed.
    connection.LoginProtocol = TTALNLoginProtocol::tlpUnknown;
    try {
        (void)connection.KorvexExecute(QString(), u"Login"_s);
        QFAIL("no failure");
    } catch (const KorvexError& error) {
        QCOMPARE(error.message(), u"Nepodporovaný protokol připojení."_s);
    }
}
#endif

// Runs without a GUI application object, since only protocol code is exercised.
QTEST_GUILESS_MAIN(AnswerEnvelopeTest)
#include "tst_answer_envelope.moc"
