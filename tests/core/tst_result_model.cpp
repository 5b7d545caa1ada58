/*
 * Tests for how answer objects are written to JSON and read back. Each result class is written
 * with ToJSON, the written text is checked to be recognised as that same type, and then it is read
 * back through the static CreateFromJSON of that class. The tests then compare members, and for
 * dialogs they check pointer identity. The helpers roundTrip and expectFailure hold that path and
 * the failure check. The _data slots feed rows to the slot of the same name through QFETCH.
 * Everything after the class declaration sits under #ifndef Q_MOC_RUN, so moc only ever parses the
 * declaration.
 */
#include "protocol/DataSetCodec.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QTest runs each private slot as one test function. A slot ending in _data is run first to build
// the row table for the slot of the same name without the suffix.
class ResultModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void recognisesTheAnswerType_data();
    void recognisesTheAnswerType();
    void getTypeNamesObjects();
    void scalarResultsRoundTrip();
    void dataSetRoundTrips();
    void browseRoundTripsAndGivesRows();
    void dialogKeepsSharedButtons();
    void editorRoundTrips();
    void nullAnswerIsAnErrorResult();
    void plainResultWhereAPayloadWasExpected();
    void rejectsMalformedAnswers_data();
    void rejectsMalformedAnswers();
    void streamSkipsStrayBase64Characters();
    void browseReadsMembersInAnyOrder();
};

// Test data holds JSON with unbalanced brackets in raw strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
namespace {

// Two overloads, so that both the std::string from ToJSON and QByteArray literals can be passed
// straight to CreateFromJSON.
JsonText text(const std::string& json) { return JsonText::copyOf(json); }
JsonText text(const QByteArray& json) { return JsonText::copyOf(json); }

// Builds a table of two rows, with an integer column at index 0 and a wide string column at index
// 1. setValue addresses cells by zero-based (row, column), so PlainText(0, 1) later reads the
// first row's name.
std::shared_ptr<ResultTable> twoColumnTable()
{
    std::vector<ResultField> fields(2);
    fields[0].name = u"ID"_s;
    fields[0].dataType = TFieldType::ftInteger;
    fields[1].name = u"Nazev"_s;
    fields[1].dataType = TFieldType::ftWideString;
    auto table = std::make_shared<ResultTable>(std::move(fields));
    // Each row is appended before its cells are set.
    table->appendRow();
    table->setValue(0, 0, qint64(1));
    table->setValue(0, 1, u"Škoda"_s);
    table->appendRow();
    table->setValue(1, 0, qint64(2));
    table->setValue(1, 1, u"Tatra"_s);
    return table;
}

// roundTrip takes the written text through type detection and the decoder of the same class R.
// QTest::qFail records a failure but does not leave the function, so a decoded object is still
// returned and the caller's checks still run.
template <typename R>
std::unique_ptr<R> roundTrip(const R& original)
{
    const std::string json = original.ToJSON();
    if (TTarvikResult::GetResultDataTypeJSON(json) != original.DataType)
        QTest::qFail("the written answer is recognised as another type", __FILE__, __LINE__);
    return R::CreateFromJSON(text(json));
}

// If decode returns normally, QFAIL ends the test. If it throws the decoder's error type, the
// message must contain messagePart, and QVERIFY2 prints the full message on mismatch. Exceptions
// of any other type propagate out of the test.
void expectFailure(const std::function<void()>& decode, const QString& messagePart)
{
    try {
        decode();
        QFAIL("decoded without a failure");
    } catch (const KorvexError& error) {
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
}

} // namespace

// The rows show that detection looks at names in a fixed order across the whole text, not just the
// "type" member. A string type name inside the "v" value wins over the data set type. Browse is
// found even though the editor name comes earlier in the text. A text with no known name gives
// tdtUnknown and "Unknown".
void ResultModelTest::recognisesTheAnswerType_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("string") << QByteArray(R"({"type":"TarvikResultTypes.ResultString.TTarvikResultString"})")
                            << int(TTarvikDataType::tdtString) << u"String"_s;
    QTest::newRow("a string name in the data wins over the data set type")
        << QByteArray(R"({"type":"TarvikResultTypes.ResultDataSet.TTarvikResultDataSet","v":"TTarvikResultString"})")
        << int(TTarvikDataType::tdtString) << u"String"_s;
    QTest::newRow("browse before editor")
        << QByteArray(R"({"a":"TTarvikResultEditor","type":"X.TTarvikResultBrowse"})")
        << int(TTarvikDataType::tdtBrowse) << u"Browse"_s;
    QTest::newRow("plain result") << QByteArray(R"({"type":"TarvikResultTypes.Result.TTarvikResult"})")
                                  << int(TTarvikDataType::tdtResult) << u"Result"_s;
    QTest::newRow("date-time") << QByteArray(R"({"type":"X.TTarvikResultDateTime"})")
                               << int(TTarvikDataType::tdtDateTime) << u"DateTime"_s;
    QTest::newRow("none") << QByteArray(R"({"type":"Something.Else"})") << int(TTarvikDataType::tdtUnknown)
                          << u"Unknown"_s;
}

void ResultModelTest::recognisesTheAnswerType()
{
    QFETCH(QByteArray, json);
    QFETCH(int, dataType);
    QFETCH(QString, typeName);
    // The view points into json without taking ownership, so it is valid only while json lives,
    // which covers both calls below.
    const std::string_view view(json.constData(), std::size_t(json.size()));
    QCOMPARE(int(TTarvikResult::GetResultDataTypeJSON(view)), dataType);
    QCOMPARE(TTarvikResult::GetTypeJSON(view), typeName);
}

void ResultModelTest::getTypeNamesObjects()
{
    // A null pointer is named "Unknown". An object made by CreateError is a plain result and is
    // named "Result", not by any payload type.
    QCOMPARE(TTarvikResult::GetType(nullptr), u"Unknown"_s);
    QCOMPARE(TTarvikResult::GetType(TTarvikResult::CreateError(u"x"_s).get()), u"Result"_s);
    TTarvikResultBrowse browse;
    QCOMPARE(TTarvikResult::GetType(&browse), u"Browse"_s);
    TTarvikResultStream stream;
    QCOMPARE(TTarvikResult::GetType(&stream), u"Stream"_s);
}

void ResultModelTest::scalarResultsRoundTrip()
{
    // The string holds a non-ASCII letter, a quote, a slash and a backslash, so that escaping in
    // ToJSON and unescaping in the reader are both exercised.
    TTarvikResultString s(u"hash-ř\"/\\"_s);
    s.ResultType = TTarvikResultType::trtRelogin;
    s.Method = u"Login"_s;
    const auto s2 = roundTrip(s);
    QCOMPARE(s2->Result, s.Result);
    QCOMPARE(s2->ResultType, TTarvikResultType::trtRelogin);
    QCOMPARE(s2->DataType, TTarvikDataType::tdtString);
    QVERIFY(s2->Method.isEmpty()); // scalar results do not carry Version and Method on

    QCOMPARE(roundTrip(TTarvikResultBoolean(true))->Result, true);
    // This is the smallest 32-bit int. It is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit in int, so negating it would give a wider type.
    QCOMPARE(roundTrip(TTarvikResultInteger(-2147483647 - 1))->Result, -2147483647 - 1);
    const TDateTime when = *TDateTime::encode(2024, 2, 29, 23, 59, 58);
    QCOMPARE(roundTrip(TTarvikResultDateTime(when))->Result, when);

    // The explicit length of 10 keeps the embedded NUL bytes; without it the QByteArray would stop
    // at the first "\x00".
    TTarvikResultStream stream(QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10));
    stream.Method = u"GetIcon"_s;
    const auto stream2 = roundTrip(stream);
    QCOMPARE(stream2->Result, stream.Result);
    // Unlike the scalar results above, a stream keeps its Method across the round trip.
    QCOMPARE(stream2->Method, u"GetIcon"_s);

    auto error = TTarvikResult::CreateError(u"Špatné heslo"_s);
    // The base class decoder is used here, and it keeps IsError, the message and the plain
    // tdtResult data type.
    const auto error2 = TTarvikResult::CreateFromJSON(text(error->ToJSON()));
    QVERIFY(error2->IsError);
    QCOMPARE(error2->ErrorMessage, u"Špatné heslo"_s);
    QCOMPARE(error2->DataType, TTarvikDataType::tdtResult);
}

void ResultModelTest::dataSetRoundTrips()
{
    TTarvikResultDataSet original(twoColumnTable());
    original.Version = u"2.5"_s;
    original.Method = u"GetUserInfo"_s;
    const auto copy = roundTrip(original);
    QVERIFY(copy->Result);
    QCOMPARE(copy->Result->RecordCount(), 2);
    QCOMPARE(copy->Result->PlainText(0, 1), u"Škoda"_s);
    // A data set carries Version and Method, which the scalar results drop.
    QCOMPARE(copy->Version, u"2.5"_s);

    // A default-constructed data set has a null Result. That reads back as null and is not treated
    // as an error.
    const auto empty = roundTrip(TTarvikResultDataSet());
    QVERIFY(!empty->Result);
    QVERIFY(!empty->IsError);
}

void ResultModelTest::browseRoundTripsAndGivesRows()
{
    // A default-constructed browse already owns a Result payload, so its members can be set
    // directly.
    TTarvikResultBrowse original;
    original.Result->Caption = u"Faktury vydané"_s;
    original.Result->QueryBrowse = twoColumnTable();
    original.Result->Attributes = {u"a"_s, u"b"_s};
    original.Result->RecordCount = 2;
    original.Result->MultiSelect = true;
    const auto copy = roundTrip(original);
    QVERIFY(copy->Result);
    QCOMPARE(copy->Result->Caption, original.Result->Caption);
    QCOMPARE(copy->Result->Attributes, original.Result->Attributes);
    QCOMPARE(copy->Result->RecordCount, 2);
    QVERIFY(copy->Result->MultiSelect);
    QCOMPARE(copy->Result->QueryBrowse->RecordCount(), 2);

    // GetRow is one-based: GetRow(1) gives the first table row and also moves the table's RecNo to
    // 1. The row comes back as an array holding one object whose values are all strings, so the
    // integer 1 appears as "1". ordered_json keeps ID before Nazev, so the dump comparison is
    // stable.
    const ordered_json row = copy->GetRow(1);
    QCOMPARE(QString::fromStdString(row.dump()), uR"([{"ID":"1","Nazev":"Škoda"}])"_s);
    QCOMPARE(copy->Result->QueryBrowse->RecNo(), 1);
    QCOMPARE(QString::fromStdString(copy->GetRow(2).dump()), uR"([{"ID":"2","Nazev":"Tatra"}])"_s);
    // With two rows, asking for row 3 throws, and the message names the row.
    expectFailure([&] { (void)copy->GetRow(3); }, u"Row 3"_s);

    TTarvikResultBrowse noPayload;
    // Clearing the payload checks that a null Result is written and read back as null, not as an
    // empty object.
    noPayload.Result = nullptr;
    QVERIFY(!roundTrip(noPayload)->Result);
}

// A button met twice is written once and then referred to; reading gives the same object in both places.
void ResultModelTest::dialogKeepsSharedButtons()
{
    TTarvikResultDialog original;
    original.Result->Msg = u"Databáze je zamčená"_s;
    auto ok = std::make_shared<TTarvikButton>();
    ok->Caption = u"OK"_s;
    ok->ModalResult = 1;
    original.Result->Buttons = {ok, ok};
    const std::string json = original.ToJSON();
    QVERIFY(json.find("\"ref\":") != std::string::npos);
    const auto copy = TTarvikResultDialog::CreateFromJSON(text(json));
    QCOMPARE(copy->Result->Msg, original.Result->Msg);
    QCOMPARE(copy->Result->Buttons.size(), std::size_t(2));
    QCOMPARE(copy->Result->Buttons[0], copy->Result->Buttons[1]);
    QCOMPARE(copy->Result->Buttons[1]->ModalResult, 1);
}

void ResultModelTest::editorRoundTrips()
{
    TTarvikResultEditor original;
    original.Result->Caption = u"Parametry"_s;
    auto item = std::make_shared<TEditorItemUserParameters>();
    item->Description = u"Datum od"_s;
    item->ItemType = 3;
    item->DefaultNumber = 2.5;
    item->DefaultDate = *TDateTime::encode(2020, 1, 2);
    // Items and buttons are held through shared_ptr lists, so the copy is checked member by member
    // rather than by pointer.
    original.Result->Items = {item};
    auto button = std::make_shared<TEditorButton>();
    button->OnClick = u"RunReport"_s;
    original.Result->Buttons = {button};
    const auto copy = roundTrip(original);
    QCOMPARE(copy->Result->Items.size(), std::size_t(1));
    QCOMPARE(copy->Result->Items[0]->Description, u"Datum od"_s);
    QCOMPARE(copy->Result->Items[0]->DefaultNumber, 2.5);
    QCOMPARE(copy->Result->Items[0]->DefaultDate, item->DefaultDate);
    QCOMPARE(copy->Result->Buttons[0]->OnClick, u"RunReport"_s);
}

void ResultModelTest::nullAnswerIsAnErrorResult()
{
    // The text "null" does not throw. It gives an error result of the class that was asked for, so
    // DataType is browse even though the text names no type.
    const auto result = TTarvikResultBrowse::CreateFromJSON(text(QByteArray("null")));
    QVERIFY(result->IsError);
    QCOMPARE(result->ErrorMessage, u"Error creating object, JSON is null"_s);
    QCOMPARE(result->DataType, TTarvikDataType::tdtBrowse);
}

void ResultModelTest::plainResultWhereAPayloadWasExpected()
{
    // A plain error answer read by each payload class gives an error result that keeps its message
    // and ResultType and has a null payload; none of these calls throws.
    auto error = TTarvikResult::CreateError(u"Nemáte právo"_s);
    error->ResultType = TTarvikResultType::trtRelogin;
    const auto json = text(error->ToJSON());
    const auto asDataSet = TTarvikResultDataSet::CreateFromJSON(json);
    QVERIFY(asDataSet->IsError);
    QCOMPARE(asDataSet->ErrorMessage, u"Nemáte právo"_s);
    QCOMPARE(asDataSet->ResultType, TTarvikResultType::trtRelogin);
    QVERIFY(!asDataSet->Result);
    QVERIFY(!TTarvikResultBrowse::CreateFromJSON(json)->Result);
    QVERIFY(!TTarvikResultDialog::CreateFromJSON(json)->Result);
    QVERIFY(!TTarvikResultEditor::CreateFromJSON(json)->Result);
}

void ResultModelTest::rejectsMalformedAnswers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("messagePart");
    // head opens a dialog object up to "fields":. Each row appends a fields object and the closing
    // brace, so only the payload part varies.
    const QByteArray head = R"({"type":"TarvikResultTypes.ResultDialog.TTarvikResultDialog","id":1,"fields":)";
    QTest::newRow("another class") << QByteArray(R"({"type":"TarvikResultTypes.ResultString.TTarvikResultString","id":1,"fields":{}})")
                                   << u"Invalid class typecast"_s;
    QTest::newRow("no class") << QByteArray(R"({"id":1,"fields":{}})") << u"does not name its class"_s;
    QTest::newRow("Boolean member of the wrong type")
        << QByteArray(head + R"({"IsError":"abc"}})") << u"\"IsError\""_s;
    QTest::newRow("unknown result type") << QByteArray(head + R"({"ResultType":"trtMaybe"}})") << u"trtMaybe"_s;
    // "ref":7 names an id that no earlier object in the text defined.
    QTest::newRow("reference to nothing")
        << QByteArray(head + R"({"Result":{"type":"X.TTarvikDialog","ref":7}}})") << u"object 7"_s;
    // 1e20 is a valid JSON number, but it does not fit the integer member, so the message names
    // "IconIndex".
    QTest::newRow("integer out of range")
        << QByteArray(head + R"({"Result":{"type":"X.TTarvikDialog","id":2,"fields":{"IconIndex":1e20}}}})")
        << u"\"IconIndex\""_s;
    QTest::newRow("buttons not an array")
        << QByteArray(head + R"({"Result":{"type":"X.TTarvikDialog","id":2,"fields":{"Buttons":5}}}})")
        << u"\"Buttons\""_s;
    // The text stops in the middle of a key, so the JSON itself cannot be parsed, which is a
    // different failure from a bad member.
    QTest::newRow("truncated") << QByteArray(head + "{\"Result\":{\"type\":\"X.TTarvikDialog\",\"id\":2,\"fi")
                               << u"cannot be read"_s;
    QTest::newRow("not an object") << QByteArray("[1,2]") << u"not a JSON object"_s;
}

void ResultModelTest::rejectsMalformedAnswers()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, messagePart);
    // Every row goes through the dialog decoder; the expected message fragment is what tells the
    // cases apart.
    expectFailure([&] { (void)TTarvikResultDialog::CreateFromJSON(text(json)); }, messagePart);
}

void ResultModelTest::streamSkipsStrayBase64Characters()
{
    // The Base64 value holds a CRLF and a stray "*", which the stream decoder skips, giving the
    // six bytes "Hello!".
    const QByteArray json = R"({"type":"TarvikResultTypes.ResultStream.TTarvikResultStream","id":1,
        "fields":{"Result":"SGVs\r\nbG8h*","IsError":false}})";
    QCOMPARE(TTarvikResultStream::CreateFromJSON(text(json))->Result, QByteArray("Hello!"));
}

void ResultModelTest::browseReadsMembersInAnyOrder()
{
    // The table member uses a "table" object with "fields" and "rows", and each cell names its
    // field.
    const QByteArray table = R"({"table":{"fields":[{"Name":"A","DataType":"ftString"}],
        "rows":[[{"FieldName":"A","DisplayWidth":1,"Value":"x"}]]}})";
    // At both levels "fields" comes before "id" and "type", and QueryBrowse comes before Caption,
    // so the reader cannot depend on member order.
    const QByteArray json = R"({"fields":{"IsError":false,"Result":{"fields":{"QueryBrowse":)" + table
                            + R"(,"Caption":"C"},"id":2,"type":"X.TTarvikBrowse"}},"id":1,"type":"X.TTarvikResultBrowse"})";
    const auto browse = TTarvikResultBrowse::CreateFromJSON(text(json));
    QCOMPARE(browse->Result->Caption, u"C"_s);
    QCOMPARE(browse->Result->QueryBrowse->PlainText(0, 0), u"x"_s);
}
#endif

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs all the slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(ResultModelTest)
#include "tst_result_model.moc"
