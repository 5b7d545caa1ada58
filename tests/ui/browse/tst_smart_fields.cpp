/*
 * Checks two static helpers of the browse items: the classifier that turns a result field and its
 * value into a smart-field kind, and the generator of an iCalendar file for a dated row, with its
 * text escaping. Classifier cases come through QTest's data columns. Each row pairs a field name,
 * a declared field type, a value and the expected kind, and the same expected kind also checks the
 * image predicate. The calendar tests read the generated bytes back: the line count and CRLF
 * endings, the escaped summary, and the folding of long lines.
 */
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListViewItemTALNBrowse.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The three types are stored in QTest data columns and read with QFETCH, which needs them
// registered with the meta-type system.
Q_DECLARE_METATYPE(TFieldType)
Q_DECLARE_METATYPE(FieldValue)
Q_DECLARE_METATYPE(TSmartFieldType)

// How a field's value is classified for the detail, and the calendar file of a date.
class SmartFieldsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smartFieldType_data();
    void smartFieldType();
    void calendarLines();
    void calendarEscaping_data();
    void calendarEscaping();
    void calendarFolding();
};

void SmartFieldsTest::smartFieldType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<TSmartFieldType>("expected");

    using T = TSmartFieldType;
    // s wraps UTF-8 text as a string value and b wraps raw bytes as a blob value. when is one
    // timestamp reused by every date row, so only the declared field type decides between date and
    // unknown.
    const auto s = [](const char* text) { return FieldValue(QString::fromUtf8(text)); };
    const auto b = [](const QByteArray& bytes) { return FieldValue(bytes); };
    const auto when = FieldValue(*TDateTime::encode(2017, 12, 31, 14, 30));
    // The name matters only in the ICO rows: "ICO" and "Ico" both qualify with eight digits, while
    // an empty value or an integer-typed field falls back to unknown.
    QTest::newRow("ico") << u"ICO"_s << TFieldType::ftWideString << s("12345678") << T::stfICO;
    QTest::newRow("ico any case") << u"Ico"_s << TFieldType::ftString << s("12345678") << T::stfICO;
    QTest::newRow("empty ico is text") << u"ico"_s << TFieldType::ftWideString << s("") << T::stfUnknown;
    // An e-mail or URL is found by the content of any text field whatever its name, but a
    // memo-typed field holding an address stays plain text.
    QTest::newRow("e-mail in any field") << u"Poznamka"_s << TFieldType::ftWideString << s("jan@firma.cz")
                                         << T::stfEmail;
    QTest::newRow("bare host") << u"Web"_s << TFieldType::ftWideString << s("www.firma.cz/kontakt") << T::stfURL;
    QTest::newRow("https") << u"Web"_s << TFieldType::ftWideString << s("https://firma.cz") << T::stfURL;
    // A number with a plus and spaces is a phone, while a value with the sms: prefix is not.
    QTest::newRow("phone") << u"Tel"_s << TFieldType::ftWideString << s("+420 602 123 456") << T::stfPhone;
    QTest::newRow("sms is text") << u"Tel"_s << TFieldType::ftWideString << s("sms:602123456") << T::stfUnknown;
    QTest::newRow("word is text") << u"Mesto"_s << TFieldType::ftWideString << s("Praha") << T::stfUnknown;
    QTest::newRow("memo is text") << u"Popis"_s << TFieldType::ftWideMemo << s("jan@firma.cz") << T::stfUnknown;
    // Date and date-time both give the date kind; a time alone or a null value gives unknown.
    QTest::newRow("date") << u"Datum"_s << TFieldType::ftDate << when << T::stfDate;
    QTest::newRow("date-time") << u"Zacatek"_s << TFieldType::ftDateTime << when << T::stfDate;
    QTest::newRow("time alone") << u"Trvani"_s << TFieldType::ftTime << when << T::stfUnknown;
    QTest::newRow("empty date") << u"Datum"_s << TFieldType::ftDate << FieldValue() << T::stfUnknown;
    // Binary values are recognised by their leading bytes, whether typed as blob or graphic. The
    // 8-byte and 10-byte rows show that the leading bytes without enough data after them are not
    // enough, and other bytes or a null blob stay unknown.
    QTest::newRow("pdf") << u"Sken"_s << TFieldType::ftBlob << b("%PDF-1.4 and more") << T::stfPDF;
    QTest::newRow("png") << u"Logo"_s << TFieldType::ftBlob << b("\x89PNG\r\n\x1a\n0000") << T::stfPNG;
    // Built with an explicit length of 11 because the bytes include zeros, where a plain C string
    // would end.
    QTest::newRow("jpeg") << u"Foto"_s << TFieldType::ftGraphic << b(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11))
                          << T::stfJPG;
    QTest::newRow("8-byte pdf") << u"Sken"_s << TFieldType::ftBlob << b("%PDF-1.4") << T::stfUnknown;
    QTest::newRow("10-byte png") << u"Logo"_s << TFieldType::ftBlob << b("\x89PNG\r\n\x1a\n00") << T::stfUnknown;
    QTest::newRow("other bytes") << u"Data"_s << TFieldType::ftBlob << b("0123456789abcdef") << T::stfUnknown;
    QTest::newRow("empty blob") << u"Logo"_s << TFieldType::ftBlob << FieldValue() << T::stfUnknown;
    QTest::newRow("number") << u"ICO"_s << TFieldType::ftInteger << FieldValue(qint64(12345678)) << T::stfUnknown;
}

void SmartFieldsTest::smartFieldType()
{
    QFETCH(QString, name);
    QFETCH(TFieldType, type);
    QFETCH(FieldValue, value);
    QFETCH(TSmartFieldType, expected);
    ResultField field;
    field.name = name;
    field.dataType = type;
    // Only the name and data type are set on the field; everything else comes from the value
    // passed beside it.
    QCOMPARE(TListBoxItemTALNBrowseDetail::GetSmartFieldType(field, value), expected);
    // Run against every row's expected kind, so the predicate must be true for exactly the PNG and
    // JPEG kinds among those listed and false for all the others.
    QCOMPARE(TListBoxItemTALNBrowseDetail::IsSmartFieldImage(expected),
             expected == TSmartFieldType::stfPNG || expected == TSmartFieldType::stfJPG);
}

void SmartFieldsTest::calendarLines()
{
    // The summary holds non-ASCII letters, so the UTF-8 encoding of the SUMMARY line can be
    // compared byte for byte.
    const QByteArray text = TListViewItemTALNBrowse::ICalText(u"Schůzka"_s, *TDateTime::encode(2017, 12, 31, 14, 30));
    QVERIFY(text.endsWith("\r\n"));
    // Dropping the final CRLF and splitting on line feeds gives 26 pieces. The first 25 still end
    // in a carriage return and the last, END:VCALENDAR, has none, which proves every line break is
    // CRLF.
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    QCOMPARE(lines.size(), 26);
    for (const QByteArray& line : lines.first(25))
        QVERIFY(line.endsWith('\r'));
    QCOMPARE(lines.at(0), "BEGIN:VCALENDAR\r");
    QCOMPARE(lines.at(3), "TZID:Central Europe Standard Time\r");
    // Start and end are the same instant, written in the named zone with zero seconds (14:30
    // becomes 143000).
    QCOMPARE(lines.at(19), "DTSTART;TZID=\"Central Europe Standard Time\":20171231T143000\r");
    QCOMPARE(lines.at(20), "DTEND;TZID=\"Central Europe Standard Time\":20171231T143000\r");
    QCOMPARE(lines.at(21), QString(u"SUMMARY:Schůzka\r"_s).toUtf8());
    QCOMPARE(lines.at(22), QString(u"DESCRIPTION:Vygenerováno aplikací TARVIK Lens.\r"_s).toUtf8());
    QCOMPARE(lines.at(25), "END:VCALENDAR");
}

void SmartFieldsTest::calendarEscaping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("summary");
    QTest::newRow("plain") << u"Porada"_s << u"Porada"_s;
    // Comma, semicolon and backslash each gain a leading backslash; the colon needs no escape in a
    // text value.
    QTest::newRow("comma") << u"Novák, Svoboda"_s << u"Novák\\, Svoboda"_s;
    QTest::newRow("semicolon") << u"A;B"_s << u"A\\;B"_s;
    QTest::newRow("backslash") << u"C:\\data"_s << u"C:\\\\data"_s;
    // CRLF, a lone LF and a lone CR each become one two-character escape, so the four parts come
    // out joined by three escapes.
    QTest::newRow("line breaks") << u"a\r\nb\nc\rd"_s << u"a\\nb\\nc\\nd"_s;
    QTest::newRow("colon stays") << u"Čas: 10:00"_s << u"Čas: 10:00"_s;
}

void SmartFieldsTest::calendarEscaping()
{
    QFETCH(QString, name);
    QFETCH(QString, summary);
    QCOMPARE(TListViewItemTALNBrowse::RfcText(name), summary);
    // The same escaped text must appear as the whole SUMMARY line between two CRLFs, this time
    // with seconds in the timestamp.
    const QByteArray text = TListViewItemTALNBrowse::ICalText(name, *TDateTime::encode(2020, 1, 2, 3, 4, 5));
    QVERIFY(text.contains(QByteArray("\r\nSUMMARY:" + summary.toUtf8() + "\r\n")));
    QCOMPARE(text.count("\r\n"), 26); // a break in the name never makes a line of its own
}

void SmartFieldsTest::calendarFolding()
{
    // Each repeat is 14 characters but 20 UTF-8 octets. Ten of them plus the SUMMARY: prefix make
    // 208 octets, which must be folded at least twice, and the two-octet letters give the folder
    // places where a cut could land inside a character.
    const QString name = QString(u"Žluťoučký kůň "_s).repeated(10);
    const QByteArray text = TListViewItemTALNBrowse::ICalText(name, *TDateTime::encode(2020, 1, 2));
    QByteArray unfolded = text;
    // Removing each CRLF followed by one space undoes the folding; if folding inserted anything
    // else, the summary would not be found whole.
    unfolded.replace("\r\n ", "");
    QVERIFY(unfolded.contains(QByteArray("\r\nSUMMARY:" + name.toUtf8() + "\r\n")));
    for (const QByteArray& line : text.split('\n')) {
        QVERIFY(line.size() <= 76); // 75 octets and the carriage return
        QVERIFY(QString::fromUtf8(line).toUtf8() == line); // never cut inside a character
    }
}

QTEST_MAIN(SmartFieldsTest)
#include "tst_smart_fields.moc"
