/*
 * Checks the text escaping of the Korvex JSON protocol. EscapeValue turns a string into ASCII-only
 * JSON string content, and UnescapeValue reverses it, throwing KorvexError on malformed input.
 * RestTransport::RequestBody and EnvelopeJson wrap a KorvexCall in the _parameters envelope. The
 * rows pin the exact spelling of each escape, such as upper-case hex and surrogate pairs.
 * requestBody also parses the body back to show that the escaping leaves the JSON meaning
 * unchanged.
 */
#include "protocol/KorvexCall.h"
#include "protocol/KorvexError.h"
#include "protocol/RestTransport.h"
#include "protocol/ValueEscaping.h"

#include <QTest>

using namespace Qt::StringLiterals;

class EscapingTest final : public QObject
{
    Q_OBJECT

private slots:
    void escapeValue_data();
    void escapeValue();
    void unescapeValue_data();
    void unescapeValue();
    void escapeRoundTrip();
    void unescapeRejectsInvalidText_data();
    void unescapeRejectsInvalidText();
    void requestBody_data();
    void requestBody();
    void envelopeWithoutParameters();
    void escapedKeysAndInvalidUtf8();
};

// Test data holds JSON with unbalanced brackets in raw strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN


void EscapingTest::escapeValue_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab") << u"\t"_s << u"\\t"_s;
    QTest::newRow("e acute") << u"é"_s << u"\\u00E9"_s;
    QTest::newRow("double quote") << u"\""_s << u"\\\""_s;
    QTest::newRow("DEL unchanged") << QString(QChar(127)) << QString(QChar(127));
    // The solidus is escaped as \/, just like the backslash.
    QTest::newRow("solidus and backslash") << u"a/b\\c"_s << u"a\\/b\\\\c"_s;
    QTest::newRow("control character") << QString(QChar(1)) << u"\\u0001"_s;
    QTest::newRow("vertical tab") << QString(QChar(11)) << u"\\u000B"_s;
    QTest::newRow("line breaks") << u"a\r\nb"_s << u"a\\r\\nb"_s;
    // A character outside the basic plane becomes its two UTF-16 surrogates, each escaped on its
    // own.
    QTest::newRow("beyond the basic plane") << u"😀"_s << u"\\uD83D\\uDE00"_s;
}

void EscapingTest::escapeValue()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(EscapeValue(input), expected);
}

void EscapingTest::unescapeValue_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("escape of e acute") << u"\\u00E9"_s << u"é"_s;
    // Surrounding quotes are stripped. An escaped quote inside the text is left as \" rather than
    // decoded.
    QTest::newRow("already quoted") << u"\"abc\""_s << u"abc"_s;
    QTest::newRow("quote comes back escaped") << u"a\\\"b"_s << u"a\\\"b"_s;
    QTest::newRow("short escapes") << u"\\t\\n\\/\\\\"_s << u"\t\n/\\"_s;
    QTest::newRow("empty") << QString() << QString();
}

void EscapingTest::unescapeValue()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(UnescapeValue(input), expected);
}

void EscapingTest::escapeRoundTrip()
{
    const QString text = u"Žluťoučký kůň \"úpěl\" / \\ ďábelské ódy\t😀"_s;
    // Escaped quotes come back from UnescapeValue as \", so they are turned into plain quotes
    // before comparing with the original.
    QCOMPARE(UnescapeValue(EscapeValue(text)).replace(u"\\\""_s, u"\""_s), text);
}

void EscapingTest::unescapeRejectsInvalidText_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("bad escape") << u"\\x"_s;
    QTest::newRow("short unicode escape") << u"\\u12"_s;
    QTest::newRow("not hex") << u"\\uZZZZ"_s;
    // A quote inside the text, or an opening quote that is never closed, counts as malformed
    // rather than as a literal character.
    QTest::newRow("bare quote") << u"a\"b"_s;
    QTest::newRow("unterminated") << u"\"abc"_s;
    QTest::newRow("trailing backslash") << u"abc\\"_s;
}

void EscapingTest::unescapeRejectsInvalidText()
{
    QFETCH(QString, input);
    QVERIFY_THROWS_EXCEPTION(KorvexError, UnescapeValue(input));
}

void EscapingTest::requestBody_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Czech letters") << u"ří"_s << QByteArray(R"("\u0159\u00ED")");
    QTest::newRow("solidus and backslash") << u"a/b\\c"_s << QByteArray(R"("a\/b\\c")");
    QTest::newRow("line break") << u"a\nb"_s << QByteArray(R"("a\nb")");
    QTest::newRow("double quote") << u"say \"hi\""_s << QByteArray(R"("say \"hi\"")");
    QTest::newRow("DEL") << QString(QChar(127)) << QByteArray(R"("\u007F")");
    QTest::newRow("control") << QString(QChar(31)) << QByteArray(R"("\u001F")");
    QTest::newRow("beyond the basic plane") << u"😀"_s << QByteArray(R"("\uD83D\uDE00")");
    QTest::newRow("printable ASCII stays") << u"Az09 {}[]:,~"_s << QByteArray(R"("Az09 {}[]:,~")");
}

void EscapingTest::requestBody()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    KorvexCall call;
    call.method = u"M"_s;
    // The value enters the parameter object as a UTF-8 std::string.
    call.parameters = ordered_json::object({{"V", value.toStdString()}});
    const QByteArray body = RestTransport::RequestBody(call);
    // The envelope array holds hash, method, parameters and response data. With no hash or
    // response data set, those slots appear as "" and {}.
    QCOMPARE(body, QByteArray(R"({"_parameters":["","M",{"V":)" + expected + R"(},{}]})"));
    // Every byte must be printable ASCII from 32 to 126, so control and non-ASCII characters can
    // only appear as escapes.
    for (const char c : body)
        QVERIFY(c >= 32 && c <= 126);
    // The escaped body is still the same JSON.
    QCOMPARE(ordered_json::parse(body.toStdString())["_parameters"][2]["V"].get<std::string>(), value.toStdString());
}

void EscapingTest::envelopeWithoutParameters()
{
    KorvexCall call;
    call.method = u"Login"_s;
    QCOMPARE(QByteArray::fromStdString(EnvelopeJson(call)), QByteArray(R"({"_parameters":["","Login",{},{}]})"));
    call.hash = u"abc"_s;
    // Setting hash and responseData fills the first and last slots, and the response array is
    // written as given.
    call.responseData = ordered_json::array({ordered_json::object({{"ID", "5"}})});
    QCOMPARE(QByteArray::fromStdString(EnvelopeJson(call)),
             QByteArray(R"({"_parameters":["abc","Login",{},[{"ID":"5"}]]})"));
}

void EscapingTest::escapedKeysAndInvalidUtf8()
{
    QCOMPARE(EscapeRequestBody(R"({"k\/ř":"\u00e9"})"), std::string(R"({"k\/\u0159":"\u00E9"})"));
    // A byte that is not valid UTF-8 becomes U+FFFD, the Unicode replacement character, instead of
    // causing a failure.
    QCOMPARE(EscapeRequestBody("{\"a\":\"\xff\"}"), std::string(R"({"a":"\uFFFD"})"));
}
#endif

QTEST_GUILESS_MAIN(EscapingTest)
#include "tst_escaping.moc"
