/*
 * Feeds table JSON, shaped as the server writes it, through DataSetFromJSON and checks the
 * ResultTable that comes out. The checks cover cell conversion by field type, errors thrown as
 * KorvexError naming row and cell, value maps, display properties taken from the rows, sharing of
 * repeated texts, the date and decimal parsers, and a write-then-read round trip through
 * DataSetToJSON. Most cases build their input with oneColumnTable and read it with read, so a case
 * needs only a field type and a list of raw JSON cell values. Each data-driven slot pairs a _data
 * function that adds rows with a body that fetches them.
 */
#include "protocol/DataSetCodec.h"
#include "protocol/KorvexError.h"
#include "protocol/RegionalFormats.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

class DataSetCodecTest final : public QObject
{
    Q_OBJECT

private slots:
    void convertsCellsByType_data();
    void convertsCellsByType();
    void typedValuesReadBack();
    void rejectsBadInput_data();
    void rejectsBadInput();
    void valueMapReplacesKeys();
    void valueMapSources_data();
    void valueMapSources();
    void readsDefinitions();
    void fieldsNotAnArrayGiveAnEmptyTable();
    void rowsBeforeFieldsAreRead();
    void lastRowDecidesDisplayProperties();
    void repeatedCellsReadByTheirValue();
    void repeatedCellsConvertTheirValues_data();
    void repeatedCellsConvertTheirValues();
    void repeatedTextsAreShared();
    void datesCountDaysLikeTheCalendar();
    void decimalsReadAsTheGeneralParserReadsThem();
    void cellOrderFollowsTheFieldName();
    void writerAndReaderRoundTrip();
    void typeNamesRoundTrip();
};

// Test data holds JSON with unbalanced brackets in raw strings, which the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
namespace {

// A one-column table holding the given cells, as the server writes it.
QByteArray oneColumnTable(const QByteArray& dataType, const QList<QByteArray>& values,
                          const QByteArray& fieldExtras = {})
{
    QByteArray rows;
    for (const QByteArray& value : values) {
        if (!rows.isEmpty())
            rows += ',';
        // The value is spliced in as raw JSON, so a case supplies its own quotes and escapes. It
        // can also pass a bare token such as null or a number, or a value followed by an extra
        // member.
        rows += R"([{"FieldName":"F","ImportedConstraint":"","DisplayLabel":"Pole","DisplayWidth":10,"Value":)" + value
                + R"(,"DisplayFormat":"","Visible":true}])";
    }
    // fieldExtras lands after the Attributes member inside the single field object, so a case can
    // add members such as Conversion. recordcount is always 1 here, yet tests with seven rows
    // expect seven records, so the row count must come from the rows array.
    return R"({"table":{"type":"T","fields":[{"Name":"F","DisplayName":"F","DataType":")" + dataType
           + R"(","Size":20,"Precision":0,"Required":false,"Attributes":[])" + fieldExtras + R"(}],"recordcount":1,)"
           + R"("fieldcount":1,"rows":[)" + rows + "]}}";
}

std::unique_ptr<ResultTable> read(const QByteArray& json)
{
    // The table comes back in a unique_ptr that each case owns. Reading errors leave as
    // KorvexError exceptions, which rejectsBadInput relies on.
    return DataSetFromJSON(JsonText::copyOf(json));
}

} // namespace

void DataSetCodecTest::convertsCellsByType_data()
{
    QTest::addColumn<QByteArray>("dataType");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<bool>("isNull");

    // Floats are read with either separator and always printed with a comma, so "12.5" and "12,5"
    // both give 12,5.
    QTest::newRow("float, decimal comma") << QByteArray("ftFloat") << QByteArray(R"("12,5")") << u"12,5"_s << false;
    QTest::newRow("float, decimal point") << QByteArray("ftFloat") << QByteArray(R"("12.5")") << u"12,5"_s << false;
    QTest::newRow("currency as JSON number") << QByteArray("ftCurrency") << QByteArray("1234.25") << u"1234,25"_s << false;
    // Dates arrive in day.month.year or month/day/year order, and both are printed in
    // day.month.year form.
    QTest::newRow("Czech date") << QByteArray("ftDate") << QByteArray(R"("31.12.2017")") << u"31.12.2017"_s << false;
    QTest::newRow("US date") << QByteArray("ftDate") << QByteArray(R"("12/31/2017")") << u"31.12.2017"_s << false;
    QTest::newRow("Czech date-time") << QByteArray("ftDateTime") << QByteArray(R"("1.2.2018 13:05:00")")
                                     << u"1.2.2018 13:05:00"_s << false;
    QTest::newRow("US date-time") << QByteArray("ftDateTime") << QByteArray(R"("2/1/2018 1:05:00 PM")")
                                  << u"1.2.2018 13:05:00"_s << false;
    // A four-digit year below 100 keeps its leading zeros instead of being widened like a
    // two-digit year.
    QTest::newRow("year below 100") << QByteArray("ftDate") << QByteArray(R"("12.8.0015")") << u"12.8.0015"_s << false;
    // A time without seconds gains :00 when printed.
    QTest::newRow("time") << QByteArray("ftTime") << QByteArray(R"("7:30")") << u"7:30:00"_s << false;
    QTest::newRow("Boolean") << QByteArray("ftBoolean") << QByteArray(R"("True")") << u"True"_s << false;
    QTest::newRow("integer") << QByteArray("ftInteger") << QByteArray(R"("-42")") << u"-42"_s << false;
    QTest::newRow("wide string keeps the text") << QByteArray("ftString") << QByteArray(R"("P\u0159\u00EDli\u0161")")
                                                << u"Příliš"_s << false;
    // A JSON null, the quoted text null, and an empty text in a numeric field all read as null. An
    // empty text in a string field stays a non-null empty text.
    QTest::newRow("null") << QByteArray("ftInteger") << QByteArray("null") << QString() << true;
    QTest::newRow("the text null") << QByteArray("ftString") << QByteArray(R"("null")") << QString() << true;
    QTest::newRow("empty numeric is null") << QByteArray("ftFloat") << QByteArray(R"("")") << QString() << true;
    QTest::newRow("empty text stays text") << QByteArray("ftString") << QByteArray(R"("")") << QString() << false;
    // In a blob, the line break and the stray * are dropped, and AsString gives back the cleaned
    // Base64.
    QTest::newRow("blob skips stray Base64 characters")
        << QByteArray("ftBlob") << QByteArray(R"("SGVs\r\nbG8*=")") << u"SGVsbG8="_s << false;
}

void DataSetCodecTest::convertsCellsByType()
{
    QFETCH(QByteArray, dataType);
    QFETCH(QByteArray, value);
    QFETCH(QString, plainText);
    QFETCH(bool, isNull);
    // With a single row the cursor stands on it, so IsNull and AsString, which take only a field
    // index, read that row.
    const auto table = read(oneColumnTable(dataType, {value}));
    QCOMPARE(table->RecordCount(), 1);
    QCOMPARE(table->IsNull(0), isNull);
    QCOMPARE(table->AsString(0), plainText);
}

void DataSetCodecTest::typedValuesReadBack()
{
    auto table = read(oneColumnTable("ftFloat", {R"("12,5")"}));
    QCOMPARE(table->AsFloat(0), 12.5);
    table = read(oneColumnTable("ftDateTime", {R"("1.2.2018 13:05:00")"}));
    QCOMPARE(table->AsDateTime(0).toQDateTime(), QDateTime(QDate(2018, 2, 1), QTime(13, 5)));
    // With two rows, First and Next move the cursor so that AsDateTime reads each row in turn.
    // Both orders of the date must give the same day.
    table = read(oneColumnTable("ftDate", {R"("31.12.2017")", R"("12/31/2017")"}));
    table->First();
    QCOMPARE(table->AsDateTime(0).date(), QDate(2017, 12, 31));
    table->Next();
    QCOMPARE(table->AsDateTime(0).date(), QDate(2017, 12, 31));
    table = read(oneColumnTable("ftBlob", {R"("iVBORw0KGgo=")"}));
    QCOMPARE(table->AsBytes(0), QByteArray("\x89PNG\r\n\x1a\n"));
}

void DataSetCodecTest::rejectsBadInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("messagePart");

    // cell and fields are fragments for the hand-written cases below. Each case breaks one rule
    // and names the part of the message it expects.
    const QByteArray cell = R"({"FieldName":"F","ImportedConstraint":"","DisplayLabel":"","DisplayWidth":5,"Value":"1","DisplayFormat":"","Visible":true})";
    const QByteArray fields = R"("fields":[{"Name":"F","DataType":"ftInteger","Size":0,"Required":false,"Attributes":[]}])";
    QTest::newRow("size not a number")
        << QByteArray(R"({"table":{"fields":[{"Name":"F","DataType":"ftString","Size":"abc"}],"rows":[]}})")
        << u"'abc' is not a valid integer value"_s;
    // Cells are matched to fields by FieldName, so an unknown name is an error, not a skipped
    // cell.
    QTest::newRow("cell naming no field")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[[{"FieldName":"X","DisplayWidth":5,"Value":"1"}]]}})")
        << u"Field 'X' not found"_s;
    QTest::newRow("more cells than fields")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[[)" + cell + "," + cell + "]]}}")
        << u"more cells than the table has fields"_s;
    QTest::newRow("missing width")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[[{"FieldName":"F","Value":"1"}]]}})")
        << u"no DisplayWidth"_s;
    QTest::newRow("width not a number")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[[{"FieldName":"F","DisplayWidth":"wide","Value":"1"}]]}})")
        << u"'wide' is not a valid integer value"_s;
    QTest::newRow("value an object")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[[{"FieldName":"F","DisplayWidth":5,"Value":{}}]]}})")
        << u"not a text"_s;
    QTest::newRow("integer not a number") << oneColumnTable("ftInteger", {R"("12a")"}) << u"'12a' is not a valid integer value"_s;
    QTest::newRow("integer out of range") << oneColumnTable("ftSmallint", {R"("40000")"}) << u"integer value"_s;
    QTest::newRow("float with two commas") << oneColumnTable("ftFloat", {R"("1,2,3")"}) << u"floating point value"_s;
    QTest::newRow("impossible date") << oneColumnTable("ftDate", {R"("31.2.2017")"}) << u"not a valid date"_s;
    QTest::newRow("Boolean") << oneColumnTable("ftBoolean", {R"("maybe")"}) << u"Boolean value"_s;
    // left(120) cuts the document partway through. As with the deep nesting below, reading must
    // throw with "cannot be read".
    QTest::newRow("truncated") << oneColumnTable("ftInteger", {R"("1")"}).left(120) << u"cannot be read"_s;
    QTest::newRow("nested too deeply") << QByteArray(R"({"table":{"extra":)") + QByteArray(100000, '[')
                                       << u"cannot be read"_s;
    // Row and cell numbers in messages count from 1. The third row is the first bad one here, and
    // it is a later row read by its value.
    QTest::newRow("bad integer in a row read by its value")
        << oneColumnTable("ftInteger", {R"("1")", R"("2")", R"("12a")"})
        << u"Row 3, cell 1 of the table: '12a' is not a valid integer value"_s;
    // The escaped slashes must not hide the bad date, and the error still names row 2.
    QTest::newRow("bad date with an escape in a row read by its value")
        << oneColumnTable("ftDate", {R"("1.2.2018")", R"("31\/2\/2017")"}) << u"Row 2, cell 1"_s;
    QTest::newRow("row not an array")
        << QByteArray(R"({"table":{)" + fields + R"(,"rows":[{}]}})") << u"Row 1 of the table is not an array"_s;
}

void DataSetCodecTest::rejectsBadInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, messagePart);
    // Reading must throw, so getting a table back is a failure. The message only needs to contain
    // the expected part.
    try {
        (void)read(json);
        QFAIL("the table was read");
    } catch (const KorvexError& error) {
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
}

void DataSetCodecTest::valueMapReplacesKeys()
{
    // Lines may end in CRLF or LF. The text "no line here" has no = in it.
    const QByteArray conversion = R"(,"Conversion":"A=Active\r\nN=Inactive\nno line here")";
    const auto table = read(oneColumnTable("ftString", {R"("A")", R"("B")"}, conversion));
    const ResultField& field = table->field(0);
    QCOMPARE(field.dataType, TFieldType::ftWideString);
    // 8 is the length of Inactive, the longer of the two replacements, not the declared size of
    // 20.
    QCOMPARE(field.size, 8);
    QCOMPARE(table->PlainText(0, 0), u"Active"_s);
    // A value with no entry in the map keeps its own text.
    QCOMPARE(table->PlainText(1, 0), u"B"_s);
}

void DataSetCodecTest::valueMapSources_data()
{
    QTest::addColumn<QByteArray>("extras");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Konverze when Conversion is empty")
        << QByteArray(R"(,"Conversion":"","Konverze":"1=Ano")") << u"Ano"_s;
    QTest::newRow("Conversion wins") << QByteArray(R"(,"Conversion":"1=Yes","Konverze":"1=Ano")") << u"Yes"_s;
    // This case brings its own Attributes. The body removes the empty list that oneColumnTable
    // writes, so the field has only this one, and a hidden column shows its raw value.
    QTest::newRow("hidden column ignores its map")
        << QByteArray(R"(,"Attributes":["faHiddenCol"],"Conversion":"1=Yes")") << u"1"_s;
    QTest::newRow("a later key replaces an earlier one") << QByteArray(R"(,"Conversion":"1=One\n1=Uno")") << u"Uno"_s;
    // Only the text between the first and second = is kept, so 1=a=b maps 1 to a.
    QTest::newRow("text after a second = is dropped") << QByteArray(R"(,"Conversion":"1=a=b")") << u"a"_s;
}

void DataSetCodecTest::valueMapSources()
{
    QFETCH(QByteArray, extras);
    QFETCH(QString, expected);
    QByteArray json = oneColumnTable("ftString", {R"("1")"}, extras);
    // Merges the two Attributes members when the extras bring their own, leaving one per field.
    json.replace(R"("Attributes":[],"Attributes")", R"("Attributes")");
    QCOMPARE(read(json)->PlainText(0, 0), expected);
}

void DataSetCodecTest::readsDefinitions()
{
    // Size may come as a quoted number. An unknown attribute name is dropped, and an unknown type
    // name is read as ftUnknown without an error.
    const QByteArray json = R"({"table":{"fields":[
        {"Name":"Memo","DataType":"ftMemo","Size":"12","Required":true,"Attributes":["faReadonly","faRequired","faBogus"]},
        {"Name":"Strange","DataType":"ftNoSuchType","Size":3}],"rows":[]}})";
    const auto table = read(json);
    QCOMPARE(table->fieldCount(), 2);
    QCOMPARE(table->RecordCount(), 0);
    // ftMemo is read as the wide memo type, just as ftString becomes the wide string type.
    QCOMPARE(table->field(0).dataType, TFieldType::ftWideMemo);
    QCOMPARE(table->field(0).size, 12);
    QVERIFY(table->field(0).required);
    // The two known attributes combine into the mask 2 | 4, which is 6, and faBogus adds no bit.
    QCOMPARE(int(table->field(0).attributes), 2 | 4);
    QCOMPARE(table->field(1).dataType, TFieldType::ftUnknown);
    // FindField ignores case and gives -1 for a name that no field has.
    QCOMPARE(table->FindField(u"memo"), 0);
    QCOMPARE(table->FindField(u"STRANGE"), 1);
    QCOMPARE(table->FindField(u"none"), -1);
}

void DataSetCodecTest::fieldsNotAnArrayGiveAnEmptyTable()
{
    // A fields member that is not an array leaves no fields, and the row's cells are not read
    // either, so no error is raised and RecordCount stays 0.
    const auto table = read(R"({"table":{"fields":{},"rows":[[1,2]]}})");
    QCOMPARE(table->fieldCount(), 0);
    QCOMPARE(table->RecordCount(), 0);
}

void DataSetCodecTest::rowsBeforeFieldsAreRead()
{
    // rows comes before fields in this table object, yet the rows are still read against the field
    // list that follows them.
    const QByteArray json = R"({"table":{"rows":[[{"FieldName":"N","DisplayWidth":3,"Value":"7","Visible":true}]],
        "fields":[{"Name":"N","DataType":"ftInteger","Size":0}]}})";
    const auto table = read(json);
    QCOMPARE(table->RecordCount(), 1);
    QCOMPARE(table->PlainText(0, 0), u"7"_s);
}

// The display properties describe the field; the last row read decides, also when a row repeats an older one.
void DataSetCodecTest::lastRowDecidesDisplayProperties()
{
    QByteArray json = oneColumnTable("ftFloat", {R"("1")", R"("2")", R"("3")"});
    // Each pass rewrites the first label still reading Pole, so rows 1 to 3 get First, Second and
    // First. The label that wins is the last row's, even though it repeats row 1.
    for (const char* text : {"First", "Second", "First"}) {
        const qsizetype at = json.indexOf(R"("DisplayLabel":"Pole")");
        // 21 is the length of "DisplayLabel":"Pole", quotes included.
        json.replace(at, 21, QByteArray(QByteArray(R"("DisplayLabel":")") + text + '"'));
    }
    // Only the last cell is followed by ]]}, so only the third row's format and visibility change.
    json.replace(R"("DisplayFormat":"","Visible":true}]]})", R"("DisplayFormat":"0.00","Visible":false}]]})");
    const auto table = read(json);
    QCOMPARE(table->field(0).displayLabel, u"First"_s);
    QCOMPARE(table->field(0).displayFormat, u"0.00"_s);
    QVERIFY(!table->field(0).visible);
    QCOMPARE(table->RecNo(), 3); // the cursor stands on the last row read
}

// Later rows repeat every member but the value; whatever the value holds, it reads as it would in the first row.
void DataSetCodecTest::repeatedCellsReadByTheirValue()
{
    // The values cover escapes, null, a value followed by an extra member, a surrogate pair, the
    // empty text and a bare JSON number in a text column. Each must read as it would in the first
    // row.
    const auto table = read(oneColumnTable("ftString", {R"("a")", R"("P\u0159\u00EDli\u0161 \"q\" \\ \/")", "null",
                                                        R"("7","Extra":"x")", R"("\uD83D\uDE00")", R"("")", "12"}));
    QCOMPARE(table->RecordCount(), 7);
    QCOMPARE(table->PlainText(0, 0), u"a"_s);
    QCOMPARE(table->PlainText(1, 0), u"Příliš \"q\" \\ /"_s);
    QVERIFY(IsNull(table->value(2, 0)));
    QCOMPARE(table->PlainText(3, 0), u"7"_s);
    QCOMPARE(table->PlainText(4, 0), u"😀"_s);
    // The empty text stays a non-null text in a string column.
    QVERIFY(!IsNull(table->value(5, 0)));
    QCOMPARE(table->PlainText(6, 0), u"12"_s);
    QCOMPARE(table->field(0).displayLabel, u"Pole"_s);

    try {
        (void)read(oneColumnTable("ftString", {R"("a")", R"("\uD800x")"}));
        QFAIL("a lone surrogate was read");
    } catch (const KorvexError& error) {
        QVERIFY2(error.message().contains(u"Row 2"_s), qPrintable(error.message()));
    }
}

void DataSetCodecTest::repeatedCellsConvertTheirValues_data()
{
    QTest::addColumn<QByteArray>("dataType");
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::addColumn<QStringList>("plainTexts");

    // Escaped and plain slashes read the same, and month/day order is printed as day.month.
    QTest::newRow("US dates with escaped slashes")
        << QByteArray("ftDate") << QList<QByteArray>{R"("1\/2\/2018")", R"("12\/31\/2017")", R"("3/4/2019")"}
        << QStringList{u"2.1.2018"_s, u"31.12.2017"_s, u"4.3.2019"_s};
    // Texts and JSON numbers mix in one column. 1e3 prints as 1000, and both the empty text and
    // null read as null.
    QTest::newRow("numbers as texts and as JSON numbers")
        << QByteArray("ftFloat") << QList<QByteArray>{R"("1,5")", "2.25", R"("-0,125")", R"("1e3")", R"("")", "null"}
        << QStringList{u"1,5"_s, u"2,25"_s, u"-0,125"_s, u"1000"_s, QString(), QString()};
    // A leading space before the digits is accepted.
    QTest::newRow("integers") << QByteArray("ftInteger") << QList<QByteArray>{R"("7")", "8", R"("-9")", R"(" 10")"}
                              << QStringList{u"7"_s, u"8"_s, u"-9"_s, u"10"_s};
    // false reads as False, and the text A reads as True.
    QTest::newRow("Booleans") << QByteArray("ftBoolean") << QList<QByteArray>{R"("True")", R"("false")", R"("A")"}
                              << QStringList{u"True"_s, u"False"_s, u"True"_s};
    QTest::newRow("escaped digits") << QByteArray("ftInteger") << QList<QByteArray>{R"("1")", R"("\u0032")"}
                                    << QStringList{u"1"_s, u"2"_s};
}

void DataSetCodecTest::repeatedCellsConvertTheirValues()
{
    QFETCH(QByteArray, dataType);
    QFETCH(QList<QByteArray>, values);
    QFETCH(QStringList, plainTexts);
    const auto table = read(oneColumnTable(dataType, values));
    QCOMPARE(table->RecordCount(), int(values.size()));
    for (int row = 0; row < table->RecordCount(); ++row)
        QCOMPARE(table->PlainText(row, 0), plainTexts[row]);
}

// Texts a column repeats are decoded once and shared; a column of mostly different texts, or one that changes
// its pattern half-way, still reads every text right.
void DataSetCodecTest::repeatedTextsAreShared()
{
    const QList<QByteArray> repeated = {R"("Firma \u010Ce\u0161ka")", R"("BRNO")", R"("\"q\" \\")"};
    const QStringList repeatedTexts = {u"Firma Češka"_s, u"BRNO"_s, u"\"q\" \\"_s};
    QList<QByteArray> values;
    QStringList expected;
    // Rows 0 to 999 and 2000 to 2999 cycle through the three repeated texts, while rows 1000 to
    // 1999 are all different. This tests that sharing survives a run of distinct texts in the
    // middle.
    for (int row = 0; row < 3000; ++row) {
        const bool distinct = (row >= 1000 && row < 2000);
        values << (distinct ? "\"t" + QByteArray::number(row) + "\"" : repeated[row % 3]);
        expected << (distinct ? u"t"_s + QString::number(row) : repeatedTexts[row % 3]);
    }
    const auto table = read(oneColumnTable("ftWideString", values));
    QCOMPARE(table->RecordCount(), 3000);
    for (int row = 0; row < 3000; ++row)
        QCOMPARE(table->PlainText(row, 0), expected[row]);
    const auto textAt = [&](int row) { return std::get<QString>(table->value(row, 0)); };
    // Rows 3 and 6 hold the same text because row % 3 is 0 for both. Equal data pointers show that
    // one decoded string is shared.
    QCOMPARE(textAt(6).constData(), textAt(3).constData());
    // 2998 % 3 and 4 % 3 are both 1, so both rows hold BRNO, and they sit on either side of the
    // distinct run.
    QCOMPARE(textAt(2998).constData(), textAt(4).constData()); // still shared after a run of different texts

    // Mostly different texts first: the column stops sharing, and the repeated texts after are read all the same.
    values.clear();
    expected.clear();
    // The first 1000 rows are distinct and the repeated texts follow. Only the texts are checked
    // here, not whether they are shared.
    for (int row = 0; row < 2000; ++row) {
        values << (row < 1000 ? "\"u" + QByteArray::number(row) + "\"" : repeated[row % 3]);
        expected << (row < 1000 ? u"u"_s + QString::number(row) : repeatedTexts[row % 3]);
    }
    const auto mixed = read(oneColumnTable("ftString", values));
    for (int row = 0; row < 2000; ++row)
        QCOMPARE(mixed->PlainText(row, 0), expected[row]);
}

void DataSetCodecTest::datesCountDaysLikeTheCalendar()
{
    // The day counts are compared with QDate's Julian days taken from this epoch, so an encoded
    // date is a count of days since it.
    const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    for (const int year : {1, 4, 99, 100, 400, 1582, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 9999}) {
        // Months 0 and 13 and days 0 and 32 lie outside the calendar. encode must refuse exactly
        // the dates QDate refuses, including in century and leap-year edge years such as 100, 400,
        // 1900, 2000 and 2100.
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const auto encoded = TDateTime::encode(year, month, day);
                QCOMPARE(encoded.has_value(), QDate::isValid(year, month, day));
                if (encoded)
                    QCOMPARE(encoded->days, double(QDate(year, month, day).toJulianDay() - epoch));
            }
        }
    }
}

void DataSetCodecTest::decimalsReadAsTheGeneralParserReadsThem()
{
    // A fixed seed keeps the 20000 cases the same on every run.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random.bounded(4) == 0 ? "-" : "";
        const int digits = 1 + int(random.bounded(18));
        const int point = int(random.bounded(digits + 1)); // digits before the separator; all of them: none
        for (int d = 0; d < digits; ++d) {
            // With point equal to 0 or to digits, no separator is written. For example, digits 3
            // and point 1 gives a text such as 5,27.
            if (d == point && d > 0)
                text += random.bounded(2) == 0 ? ',' : '.';
            text += char('0' + random.bounded(10));
        }
        std::string general = text;
        for (char& c : general)
            c = c == ',' ? '.' : c;
        double expected = 0;
        // from_chars gives the correctly rounded double for the dot form, which is the reference
        // the wire parser must match.
        std::from_chars(general.data(), general.data() + general.size(), expected);
        const auto parsed = RegionalFormats::ParseWireFloat(text);
        QVERIFY2(parsed.has_value(), text.c_str());
        // The bytes are compared, not the values, so a last-bit rounding difference fails, and so
        // does a lost sign on -0.
        QVERIFY2(std::memcmp(&*parsed, &expected, sizeof expected) == 0, text.c_str());
    }
}

void DataSetCodecTest::cellOrderFollowsTheFieldName()
{
    // Cells may come in any order within a row and name their field in any case, and members
    // within a cell may be in any order. Here b fills column 1 and A fills column 0.
    const QByteArray json = R"({"table":{"fields":[{"Name":"A","DataType":"ftString"},{"Name":"B","DataType":"ftString"}],
        "rows":[[{"Value":"vb","DisplayLabel":"LB","FieldName":"b","DisplayWidth":2},
                 {"FieldName":"A","DisplayWidth":1,"Value":"va"}]]}})";
    const auto table = read(json);
    QCOMPARE(table->PlainText(0, 0), u"va"_s);
    QCOMPARE(table->PlainText(0, 1), u"vb"_s);
    QCOMPARE(table->field(1).displayLabel, u"LB"_s);
}

void DataSetCodecTest::writerAndReaderRoundTrip()
{
    std::vector<ResultField> fields(6);
    const TFieldType types[] = {TFieldType::ftInteger, TFieldType::ftWideString, TFieldType::ftFloat,
                                TFieldType::ftDateTime, TFieldType::ftBoolean, TFieldType::ftBlob};
    // Each column gets its own type, size, width and constraint, plus a label holding a quote, a
    // slash and a backslash, so a lost escape or swapped columns would show up.
    for (int i = 0; i < 6; ++i) {
        fields[std::size_t(i)].name = u"Col%1"_s.arg(i);
        fields[std::size_t(i)].dataType = types[i];
        fields[std::size_t(i)].size = i * 3;
        fields[std::size_t(i)].displayLabel = u"Sloupec č. %1 \"/\\"_s.arg(i);
        fields[std::size_t(i)].displayWidth = 10 + i;
        fields[std::size_t(i)].visible = i % 2 == 0;
        fields[std::size_t(i)].importedConstraint = u"x > %1"_s.arg(i);
        fields[std::size_t(i)].attributes = TFieldAttributes(i == 0 ? faRequired | faReadonly : 0);
        fields[std::size_t(i)].required = i == 0;
    }
    fields[2].displayFormat = u"#,##0.00"_s;
    ResultTable original(std::move(fields));
    original.appendRow();
    original.setValue(0, 0, qint64(-7));
    original.setValue(0, 1, u"Žluťoučký kůň\n\"řekl\""_s);
    original.setValue(0, 2, 1234.5);
    // encode returns an optional here too, and it is dereferenced because the parts form a valid
    // moment.
    original.setValue(0, 3, *TDateTime::encode(2018, 2, 1, 13, 5, 9));
    original.setValue(0, 4, true);
    // The length of 9 keeps the leading zero byte, where a C string would stop.
    original.setValue(0, 5, QByteArray("\x00\xff binary", 9));
    // The second row is appended with no values set.
    original.appendRow(); // a row of nulls

    const std::string json = DataSetToJSON(original);
    const auto copy = DataSetFromJSON(JsonText::copyOf(json));
    QCOMPARE(copy->fieldCount(), original.fieldCount());
    QCOMPARE(copy->RecordCount(), 2);
    for (int f = 0; f < original.fieldCount(); ++f) {
        const ResultField& a = original.field(f);
        const ResultField& b = copy->field(f);
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.dataType, a.dataType);
        QCOMPARE(b.size, a.size);
        QCOMPARE(b.attributes, a.attributes);
        QCOMPARE(b.displayLabel, a.displayLabel);
        QCOMPARE(b.displayWidth, a.displayWidth);
        QCOMPARE(b.visible, a.visible);
        QCOMPARE(b.importedConstraint, a.importedConstraint);
        QCOMPARE(b.displayFormat, a.displayFormat);
        QCOMPARE(copy->value(0, f), original.value(0, f));
        // IsNull takes only a field index and reads the cursor's row, which after reading is the
        // last row read.
        QCOMPARE(copy->IsNull(f), f != 1); // second row: nulls, the text field reads the empty text
    }
}

void DataSetCodecTest::typeNamesRoundTrip()
{
    // Every type name that is written must read back, except that the narrow string and memo types
    // come back as their wide forms.
    for (int i = 0; i < FieldTypeCount; ++i) {
        const auto type = TFieldType(i);
        const TFieldType expected = type == TFieldType::ftString   ? TFieldType::ftWideString
                                    : type == TFieldType::ftMemo ? TFieldType::ftWideMemo
                                                                 : type;
        QCOMPARE(DataTypeFromName(DataTypeToName(type)), expected);
    }
    QCOMPARE(DataTypeToName(TFieldType::ftSingle), std::string_view("ftSingle"));
    // Type names are case sensitive, unlike field names.
    QCOMPARE(DataTypeFromName(std::string_view("ftstring")), TFieldType::ftUnknown);
}
#endif

QTEST_GUILESS_MAIN(DataSetCodecTest)
#include "tst_dataset_codec.moc"
