/*
 * Generates a browse answer in the JSON form the demo server writes, with twenty columns described
 * by the Columns table. Every cell value comes from one SeededRandom that is started with the same
 * seed on each call. appendAnswer wraps appendTableObject in the result envelope. The table object
 * writes the field definitions once, then calls appendRow per row, and each row calls appendValue
 * by its column's Fill. The three public functions return the table alone, the whole answer, or
 * the answer inside a result array, and each reserves estimatedSize first.
 */
#include "BrowseAnswer.h"

#include "CzechTexts.h"
#include "SeededRandom.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// How the generator fills a column.
enum class Fill
{
    RowNumber,
    DocumentNumber,
    Company,
    Phrase,
    // Comma and Point name the decimal separator a value is written with, so both forms appear in
    // one answer.
    AmountComma,
    AmountPoint,
    RateComma,
    Quantity,
    // Czech dates are day.month.year and Us dates are month/day/year. The DateTime forms add
    // h:mm:ss.
    DateCzech,
    DateUs,
    DateTimeCzech,
    DateTimeUs,
    Boolean,
    Memo,
    Centre,
    CompanyId,
    Currency,
    WeightPoint
};

// One column: its field definition, the metadata repeated in every cell, and how its values are
// filled.
struct Column
{
    std::string_view name;
    std::string_view label; // UTF-8
    std::string_view dataType;
    int size;
    int displayWidth;
    std::string_view displayFormat;
    // Copied as-is between the brackets of Attributes. It is also searched for faHiddenCol to
    // decide Visible.
    std::string_view attributes; // JSON array body
    Fill fill;
};

// Every row writes its cells in this order. ID is the only column marked Required and the only one
// never given a null value.
constexpr std::array<Column, 20> Columns = {{
    {"ID", "ID", "ftInteger", 0, 10, "", R"("faReadonly","faRequired")", Fill::RowNumber},
    {"Cislo", "Číslo dokladu", "ftString", 20, 14, "", "", Fill::DocumentNumber},
    {"Firma", "Firma", "ftString", 60, 30, "", "", Fill::Company},
    {"Nazev", "Název", "ftWideString", 100, 40, "", "", Fill::Phrase},
    {"Castka", "Částka", "ftCurrency", 0, 12, "#,##0.00", "", Fill::AmountComma},
    {"CastkaMena", "Částka v měně", "ftFloat", 0, 12, "", "", Fill::AmountPoint},
    {"Kurz", "Kurz", "ftFloat", 0, 8, "0.000", "", Fill::RateComma},
    {"Mnozstvi", "Množství", "ftInteger", 0, 6, "", "", Fill::Quantity},
    {"DatumVystaveni", "Vystaveno", "ftDate", 0, 10, "dd.mm.yyyy", "", Fill::DateCzech},
    {"DatumSplatnosti", "Splatnost", "ftDate", 0, 10, "", "", Fill::DateUs},
    {"Vytvoreno", "Vytvořeno", "ftDateTime", 0, 18, "", "", Fill::DateTimeCzech},
    {"Zmeneno", "Změněno", "ftDateTime", 0, 18, "dd.mm.yyyy hh:nn", "", Fill::DateTimeUs},
    {"Zaplaceno", "Zaplaceno", "ftBoolean", 0, 5, "", "", Fill::Boolean},
    {"Stornovano", "Stornováno", "ftBoolean", 0, 5, "", "", Fill::Boolean},
    {"Poznamka", "Poznámka", "ftMemo", 0, 60, "", "", Fill::Memo},
    {"Stredisko", "Středisko", "ftString", 10, 8, "", "", Fill::Centre},
    {"IDFirmy", "ID firmy", "ftLargeint", 0, 10, "", R"("faHiddenCol")", Fill::CompanyId},
    {"Mena", "Měna", "ftString", 3, 4, "", "", Fill::Currency},
    {"Popis", "Popis", "ftWideString", 200, 50, "", "", Fill::Phrase},
    {"Hmotnost", "Hmotnost", "ftFloat", 0, 8, "", "", Fill::WeightPoint},
}};

constexpr std::array<std::string_view, 4> Currencies = {"CZK", "EUR", "USD", "PLN"};
constexpr std::array<std::string_view, 5> Centres = {"BRNO", "PRAHA", "OSTRAVA", "ZLIN", "PLZEN"};

// Writes the magnitude, then zero-pads it to minDigits, with the sign placed before the padding:
// 42 with minDigits 6 gives 000042, and -7 with 3 gives -007.
void appendNumber(std::string& out, long long value, int minDigits = 1)
{
    std::array<char, 24> digits{};
    const auto [end, ec] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value < 0 ? -value : value);
    (void)ec;
    if (value < 0)
        out.push_back('-');
    for (auto written = int(end - digits.data()); written < minDigits; ++written)
        out.push_back('0');
    out.append(digits.data(), end);
}

// A fixed-point number with `decimals` digits after the separator.
void appendDecimal(std::string& out, long long scaled, int decimals, char separator)
{
    // unit is 10 to the power decimals, the factor the scaled integer carries.
    long long unit = 1;
    for (int k = 0; k < decimals; ++k)
        unit *= 10;
    if (scaled < 0) {
        out.push_back('-');
        scaled = -scaled;
    }
    appendNumber(out, scaled / unit);
    out.push_back(separator);
    // The remainder is padded to `decimals` digits, so 123405 with 2 decimals and a comma gives
    // 1234,05, and 7 gives 0,07.
    appendNumber(out, scaled % unit, decimals);
}

struct Date
{
    int year, month, day, hour, minute, second;
};

// The year is 2015 to 2019, then the day is drawn within that month. February gets 29 days in
// years divisible by 4, which in this range is 2016.
Date randomDate(SeededRandom& random)
{
    static constexpr std::array<int, 12> MonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Date date{};
    date.year = random.between(2015, 2019);
    date.month = random.between(1, 12);
    const bool leap = date.year % 4 == 0;
    date.day = random.between(1, MonthDays[std::size_t(date.month - 1)] + (leap && date.month == 2 ? 1 : 0));
    date.hour = random.between(0, 23);
    date.minute = random.between(0, 59);
    date.second = random.between(0, 59);
    return date;
}

void appendDate(std::string& out, const Date& date, bool us, bool withTime)
{
    // The US form swaps day and month and uses slashes. The third of February 2017 gives 3.2.2017
    // or 2/3/2017; the hour is unpadded, while minutes and seconds get two digits.
    const int first = us ? date.month : date.day;
    const int second = us ? date.day : date.month;
    const char separator = us ? '/' : '.';
    appendNumber(out, first);
    out.push_back(separator);
    appendNumber(out, second);
    out.push_back(separator);
    appendNumber(out, date.year);
    if (withTime) {
        out.push_back(' ');
        appendNumber(out, date.hour);
        out.push_back(':');
        appendNumber(out, date.minute, 2);
        out.push_back(':');
        appendNumber(out, date.second, 2);
    }
}

// The text of one cell, without quotes, as the server writes it.
void appendValue(std::string& out, Fill fill, int row, SeededRandom& random)
{
    switch (fill) {
    case Fill::RowNumber:
        appendNumber(out, row + 1);
        break;
    case Fill::DocumentNumber:
        // The year cycles through 2015 to 2019 by row, and the row number is padded to six digits.
        // The slash is written JSON-escaped, so row 0 gives FV2015\/000001.
        out += "FV";
        appendNumber(out, 2015 + row % 5);
        out += "\\/";
        appendNumber(out, row + 1, 6);
        break;
    case Fill::Company:
        CzechTexts::AppendEscaped(out, CzechTexts::CompanyName(random.between(0, 9)));
        break;
    case Fill::Phrase:
        CzechTexts::AppendEscaped(out, CzechTexts::Phrase(random.between(0, 15)));
        break;
    case Fill::AmountComma:
        // The factor 7 takes the scaled value from -140000 to 35000000, written -1400,00 to
        // 350000,00, in steps of 0,07.
        appendDecimal(out, random.between(-20000, 5000000) * 7LL, 2, ',');
        break;
    case Fill::AmountPoint:
        appendDecimal(out, random.between(0, 400000), 2, '.');
        break;
    case Fill::RateComma:
        // Rates run from 3,000 to 27,000 with three decimals.
        appendDecimal(out, random.between(3000, 27000), 3, ',');
        break;
    case Fill::Quantity:
        appendNumber(out, random.between(-5, 5000));
        break;
    case Fill::DateCzech:
        appendDate(out, randomDate(random), false, false);
        break;
    case Fill::DateUs:
        appendDate(out, randomDate(random), true, false);
        break;
    case Fill::DateTimeCzech:
        appendDate(out, randomDate(random), false, true);
        break;
    case Fill::DateTimeUs:
        appendDate(out, randomDate(random), true, true);
        break;
    case Fill::Boolean:
        out += random.oneIn(3) ? "True" : "False";
        break;
    case Fill::Memo: {
        // One or two phrases, joined by CR LF written as the escape sequence it takes inside a
        // JSON string.
        const int phrases = random.between(1, 2);
        for (int k = 0; k < phrases; ++k) {
            if (k > 0)
                out += "\\r\\n";
            CzechTexts::AppendEscaped(out, CzechTexts::Phrase(random.between(0, 15)));
        }
        break;
    }
    case Fill::Centre:
        // between(0, size - 1) can pick any entry of the table.
        out += Centres[std::size_t(random.between(0, int(Centres.size()) - 1))];
        break;
    case Fill::CompanyId:
        // Ids run from 100000 to 999999, so they always have six digits.
        appendNumber(out, 100000LL + random.between(0, 899999));
        break;
    case Fill::Currency:
        out += Currencies[std::size_t(random.between(0, int(Currencies.size()) - 1))];
        break;
    case Fill::WeightPoint:
        appendDecimal(out, random.between(1, 999999), 3, '.');
        break;
    }
}

// Writes DisplayName equal to Name, not the UTF-8 label, which goes into each cell's DisplayLabel
// instead. Precision is always 0, and Required is true only for the ID column.
void appendFieldDefinitions(std::string& out)
{
    out += "\"fields\":[";
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const Column& column = Columns[i];
        if (i > 0)
            out.push_back(',');
        out += "{\"Name\":\"";
        out += column.name;
        out += "\",\"DisplayName\":\"";
        out += column.name;
        out += "\",\"DataType\":\"";
        out += column.dataType;
        out += "\",\"Size\":";
        appendNumber(out, column.size);
        out += ",\"Precision\":0,\"Required\":";
        out += column.fill == Fill::RowNumber ? "true" : "false";
        out += ",\"Attributes\":[";
        out += column.attributes;
        out += "]}";
    }
    out += "]";
}

// Each cell repeats its column's name, label, width and display format beside the value, so every
// row carries the metadata of all twenty columns.
void appendRow(std::string& out, int row, SeededRandom& random)
{
    out.push_back('[');
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const Column& column = Columns[i];
        if (i > 0)
            out.push_back(',');
        out += "{\"FieldName\":\"";
        out += column.name;
        out += "\",\"ImportedConstraint\":\"\",\"DisplayLabel\":\"";
        CzechTexts::AppendEscaped(out, column.label);
        out += "\",\"DisplayWidth\":";
        appendNumber(out, column.displayWidth);
        out += ",\"Value\":";
        // Every draw advances the one sequence shared by the whole table. Adding, removing or
        // reordering a draw here or in appendValue changes every later value.
        if (column.fill != Fill::RowNumber && random.oneIn(20)) {
            // The server writes a missing value either way.
            out += random.oneIn(2) ? "null" : "\"null\"";
        } else {
            out.push_back('"');
            appendValue(out, column.fill, row, random);
            out.push_back('"');
        }
        out += ",\"DisplayFormat\":\"";
        out += column.displayFormat;
        out += "\",\"Visible\":";
        // Visible is false only for a column whose attributes contain faHiddenCol, which here is
        // IDFirmy.
        out += column.attributes.find("faHiddenCol") == std::string_view::npos ? "true" : "false";
        out += "}";
    }
    out.push_back(']');
}

void appendTableObject(std::string& out, int rows)
{
    // A new generator per table, always with the same seed, so the output depends only on the row
    // count.
    SeededRandom random(0x5EED2017u);
    out += "{\"table\":{\"type\":\"TFDMemTable\",";
    appendFieldDefinitions(out);
    // recordcount and fieldcount come from the same bounds the loops use, so they always match the
    // rows and columns written.
    out += ",\"recordcount\":";
    appendNumber(out, rows);
    out += ",\"fieldcount\":";
    appendNumber(out, int(Columns.size()));
    out += ",\"rows\":[";
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            out.push_back(',');
        appendRow(out, row, random);
    }
    out += "]}}";
}

// Close to the generated size, so that a large answer is written without regrowing its buffer.
std::size_t estimatedSize(int rows)
{
    // 20,000 rows reserve 66,004,096 bytes.
    return std::size_t(rows) * 3300 + 4096;
}

void appendAnswer(std::string& out, int rows)
{
    // The envelope ends with IsError false, which DecodeBrowse requires, and ResultType trtResult.
    out += R"({"type":"TarvikResultTypes.ResultBrowse.TTarvikResultBrowse","id":1,"fields":{"Result":)"
           R"({"type":"TarvikResultTypes.ResultBrowse.TTarvikBrowse","id":2,"fields":{"Caption":")";
    CzechTexts::AppendEscaped(out, "Faktury vydané");
    out += R"(","Hint":"","QueryBrowse":)";
    appendTableObject(out, rows);
    out +=
        R"(,"CanModify":false,"MultiSelect":true,"ImageIndex":0,"IsTransfer":false,"Attributes":[],)"
        R"("ActionName":"","WindowCaption":"","BrowseID":1,"BrowseIDDPSN":"","BrowseName":"FakturyVydane",)"
        R"("MainTable":"","MainTablePublicName":"","RecordCount":)";
    // RecordCount at the browse level repeats the table's recordcount.
    appendNumber(out, rows);
    out += R"(}},"Version":"1.0","Method":"GetBrowse","IsError":false,"ErrorMessage":"",)"
           R"("ResultType":"trtResult","DataType":"tdtBrowse"}})";
}

} // namespace

// The table object alone, without the answer around it.
std::string MakeBrowseTable(int rows)
{
    std::string out;
    out.reserve(estimatedSize(rows));
    appendTableObject(out, rows);
    return out;
}

std::string MakeBrowseAnswer(int rows)
{
    std::string out;
    out.reserve(estimatedSize(rows));
    appendAnswer(out, rows);
    return out;
}

// Wraps the answer in a result array, as the REST reply body. The 16 extra bytes cover the 13 of
// the wrapper.
std::string MakeBrowseReply(int rows)
{
    std::string out;
    out.reserve(estimatedSize(rows) + 16);
    out += "{\"result\":[";
    appendAnswer(out, rows);
    out += "]}";
    return out;
}
