/*
 * Pins Czech regional settings in initTestCase, then runs DisplayFormat::FormatDateTime and
 * FormatFloat through data-driven rows. It also checks how
 * TTarvikResultBrowse::FieldToDisplayFormat renders the single cell of a one-column ResultTable.
 * Each _data slot declares columns and rows, and QTest feeds each row into the slot of the same
 * name, which reads it with QFETCH. Every date row formats the same moment, 5 March 2021 07:08:09,
 * so each row tests just one pattern feature. The expected strings use Czech separators and
 * decimal commas, so they only hold once the default locale has been set.
 */
#include "protocol/DisplayFormat.h"
#include "protocol/ResultTypes.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Display texts follow the regional settings; the tests pin Czech ones so they run the same everywhere.
class DisplayFormatTest final : public QObject
{
    Q_OBJECT

private slots:
    // QLocale::setDefault changes every QLocale constructed later without arguments, including the
    // ones in emptyPatternLeavesMidnightOut and formatsNumbers_data. QTest runs initTestCase
    // before any data slot, so those rows already see Czech.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }

    void formatsDates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // In the next two rows, mm right after an hour token means minutes rather than month, and
        // nn means minutes.
        QTest::newRow("day.month.year") << u"dd.mm.yyyy"_s << u"05.03.2021"_s;
        QTest::newRow("short forms") << u"d.m.yy"_s << u"5.3.21"_s;
        QTest::newRow("minutes after hours") << u"hh:mm"_s << u"07:08"_s;
        QTest::newRow("minutes as n") << u"h:nn:ss"_s << u"7:08:09"_s;
        QTest::newRow("compact stamp") << u"yyyymmddhhnnss"_s << u"20210305070809"_s;
        // The slash prints as the Czech date separator '.', and the quoted v is copied without its
        // quotes.
        QTest::newRow("separators and literal") << u"d/m/yyyy 'v' hh:nn"_s << u"5.3.2021 v 07:08"_s;
        QTest::newRow("month name") << u"d. mmmm yyyy"_s << u"5. března 2021"_s;
        // 07 is before noon, so am/pm becomes the locale's morning marker, dop. in Czech.
        QTest::newRow("twelve-hour clock") << u"h:nn am/pm"_s << u"7:08 dop."_s;
    }
    void formatsDates()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // encode is dereferenced unchecked because these components always form a valid date and
        // time.
        const TDateTime value = *TDateTime::encode(2021, 3, 5, 7, 8, 9);
        QCOMPARE(DisplayFormat::FormatDateTime(pattern, value), expected);
    }

    void emptyPatternLeavesMidnightOut()
    {
        const QLocale czech;
        // A value at midnight with an empty pattern prints only the locale's short date. A value
        // with a time part also carries the time, which is checked with contains because the rest
        // of the text depends on the locale's formats.
        QCOMPARE(DisplayFormat::FormatDateTime({}, *TDateTime::encode(2021, 3, 5)),
                 czech.toString(QDate(2021, 3, 5), QLocale::ShortFormat));
        QVERIFY(DisplayFormat::FormatDateTime({}, *TDateTime::encode(2021, 3, 5, 7, 8, 9)).contains(u"7:08:09"));
    }

    void formatsNumbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The expectation takes the group separator from the locale, so the row does not depend on
        // which space character Czech uses.
        const QString nbsp = QLocale().groupSeparator();
        QTest::newRow("general") << QString() << 12.5 << u"12,5"_s;
        QTest::newRow("general integer") << QString() << 42.0 << u"42"_s;
        QTest::newRow("two decimals") << u"0.00"_s << 3.14159 << u"3,14"_s;
        QTest::newRow("thousands") << u"#,##0.00"_s << 1234567.891 << (u"1"_s + nbsp + u"234"_s + nbsp + u"567,89"_s);
        QTest::newRow("optional decimals") << u"0.##"_s << 2.5 << u"2,5"_s;
        QTest::newRow("leading zeros") << u"000"_s << 7.0 << u"007"_s;
        // From the leftmost 0 onward every placeholder is filled, so 0## on 7 gives 007, while ##0
        // gives only 7.
        QTest::newRow("places after the leftmost zero are required") << u"0##"_s << 7.0 << u"007"_s;
        QTest::newRow("optional places before it are not") << u"##0"_s << 7.0 << u"7"_s;
        // 2.5 becomes 3 and -1.25 becomes -1,3, so halves round away from zero.
        QTest::newRow("rounding") << u"0"_s << 2.5 << u"3"_s;
        QTest::newRow("negative") << u"0.0"_s << -1.25 << u"-1,3"_s;
        // Sections split on ';' serve positive, negative and zero values in that order. The
        // negative section supplies its own sign, so -1.5 prints (1,5) with no minus.
        QTest::newRow("negative section") << u"0.0;(0.0)"_s << -1.5 << u"(1,5)"_s;
        // A zero section made only of text replaces the number entirely.
        QTest::newRow("zero section") << u"0.0;-0.0;nula"_s << 0.0 << u"nula"_s;
        QTest::newRow("literal suffix") << u"0.00 'Kč'"_s << 10.0 << u"10,00 Kč"_s;
        // A # before the separator prints nothing for a zero integer part, giving ,50.
        QTest::newRow("optional integer digit") << u"#.00"_s << 0.5 << u",50"_s;
        // 12345 is 1,2345 × 10^4. Two decimals give 1,23, and E+00 forces a signed exponent of at
        // least two digits.
        QTest::newRow("exponent") << u"0.00E+00"_s << 12345.0 << u"1,23E+04"_s;
    }
    void formatsNumbers()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayFormat::FormatFloat(pattern, value), expected);
    }

    void fieldToDisplayFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("value"); // the wire text; empty for null
        QTest::addColumn<QString>("expected");
        // Booleans display as the Czech words Ano and Ne.
        QTest::newRow("Boolean true") << int(TFieldType::ftBoolean) << QString() << u"True"_s << u"Ano"_s;
        QTest::newRow("Boolean false") << int(TFieldType::ftBoolean) << QString() << u"False"_s << u"Ne"_s;
        // A text cell whose content is exactly True is also shown as Ano, but the match is case
        // sensitive.
        QTest::newRow("the word True in a text") << int(TFieldType::ftWideString) << QString() << u"True"_s << u"Ano"_s;
        QTest::newRow("true in lower case stays") << int(TFieldType::ftWideString) << QString() << u"true"_s << u"true"_s;
        QTest::newRow("date with a pattern") << int(TFieldType::ftDate) << u"dd.mm.yyyy"_s << u"1.2.2018"_s << u"01.02.2018"_s;
        // A null date stays empty, whereas a null number is formatted as zero.
        QTest::newRow("null date stays empty") << int(TFieldType::ftDateTime) << u"dd.mm.yyyy"_s << QString() << QString();
        QTest::newRow("float with a pattern") << int(TFieldType::ftFloat) << u"0.00"_s << u"12,5"_s << u"12,50"_s;
        QTest::newRow("empty number shows 0") << int(TFieldType::ftCurrency) << u"0.00"_s << QString() << u"0,00"_s;
        QTest::newRow("integer") << int(TFieldType::ftInteger) << QString() << u"1234"_s << u"1234"_s;
    }
    void fieldToDisplayFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The pattern comes from the field's displayFormat, not from the call, so each row builds
        // its own one-field table.
        std::vector<ResultField> fields(1);
        fields[0].name = u"F"_s;
        fields[0].dataType = TFieldType(type);
        fields[0].displayFormat = format;
        ResultTable table(std::move(fields));
        table.appendRow();
        // An empty wire text leaves the appended row's cell unset, which is how the null rows
        // arise.
        if (!value.isEmpty()) {
            FieldValue cell;
            switch (TFieldType(type)) {
            case TFieldType::ftBoolean: cell = value == u"True"; break;
            case TFieldType::ftDate:
            // Wire dates are read as d.M.yyyy, so 1.2.2018 is 1 February and the field pattern
            // turns it into 01.02.2018.
            case TFieldType::ftDateTime: cell = TDateTime::fromQDate(QDate::fromString(value, u"d.M.yyyy"_s)); break;
            case TFieldType::ftFloat:
            // The wire number uses a decimal comma, so it is parsed with an explicit Czech locale.
            case TFieldType::ftCurrency: cell = QLocale(QLocale::Czech).toDouble(value); break;
            case TFieldType::ftInteger: cell = qint64(value.toLongLong()); break;
            default: cell = value;
            }
            table.setValue(0, 0, cell);
        }
        QCOMPARE(TTarvikResultBrowse::FieldToDisplayFormat(table, 0), expected);
    }
};

QTEST_GUILESS_MAIN(DisplayFormatTest)
#include "tst_display_format.moc"
