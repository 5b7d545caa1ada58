/*
 * Parses and writes the text forms of numbers, booleans and dates on the wire, with no machine
 * locale involved. Floats take an exact fast path for short plain decimals and otherwise go
 * through std::from_chars after commas become points; integers and booleans are trimmed and
 * matched strictly. Dates are read by `parseDate` and `parseTime`, which advance a shared position
 * and must consume the whole text, then passed to TDateTime::encode. The writers produce the
 * decimal comma and the d.M.yyyy H:mm:ss forms.
 */
#include "protocol/RegionalFormats.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace RegionalFormats {
namespace {

// Only spaces and tabs are stripped; any other whitespace stays and makes the parsers reject the
// text.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `maxDigits` digits at `pos`; false when there are none.
bool readNumber(std::string_view text, std::size_t& pos, int maxDigits, int& out)
{
    // Reading stops after `maxDigits`, and a further digit makes the read fail, so "123" with two
    // digits allowed is rejected rather than split into 12 and 3. `pos` stays after the digits
    // read, even on failure.
    int digits = 0;
    out = 0;
    while (pos < text.size() && isDigit(text[pos]) && digits < maxDigits) {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0 && (pos >= text.size() || !isDigit(text[pos]));
}

struct TimeParts
{
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// h:nn[:ss[.zzz]] with an optional AM/PM suffix; the whole rest of the text must be consumed.
bool parseTime(std::string_view text, std::size_t pos, TimeParts& out)
{
    // The hour is one or two digits and must be followed by ':'; minutes are required, while
    // seconds and a fraction are optional.
    if (!readNumber(text, pos, 2, out.hour) || pos >= text.size() || text[pos] != ':')
        return false;
    ++pos;
    if (!readNumber(text, pos, 2, out.minute))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readNumber(text, pos, 2, out.second))
            return false;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            const std::size_t start = pos;
            if (!readNumber(text, pos, 3, out.msec))
                return false;
            // Scales a short fraction to milliseconds: ".5" reads 5 with one digit and becomes
            // 500, and ".05" becomes 50.
            for (std::size_t n = pos - start; n < 3; ++n)
                out.msec *= 10;
        }
    }
    // Only spaces, not tabs, may stand between the time and an AM/PM suffix.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    const std::string_view rest = text.substr(pos);
    if (rest.empty())
        return true;
    const bool am = rest == "AM" || rest == "am";
    const bool pm = rest == "PM" || rest == "pm";
    // With a suffix the hour must be 1 to 12: "12:30 AM" becomes 0:30, "1:15 PM" becomes 13:15,
    // and "13:00 PM" fails.
    if ((!am && !pm) || out.hour < 1 || out.hour > 12)
        return false;
    if (am && out.hour == 12)
        out.hour = 0;
    if (pm && out.hour != 12)
        out.hour += 12;
    return true;
}

int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Years of up to two digits pivot at 50: 49 becomes 2049, 50 becomes 1950, and a single digit
    // 7 becomes 2007.
    return year < 50 ? 2000 + year : 1900 + year;
}

// The date part; `pos` ends after it.
bool parseDate(std::string_view text, std::size_t& pos, int& year, int& month, int& day)
{
    // The order is chosen by a '/' anywhere in the text, not only in the date part.
    const bool us = text.find('/') != std::string_view::npos;
    const char separator = us ? '/' : '.';
    int first = 0, second = 0;
    if (!readNumber(text, pos, 2, first) || pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    if (!readNumber(text, pos, 2, second) || pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    // Spaces are skipped only before the year, and only in Czech order.
    while (pos < text.size() && text[pos] == ' ' && !us) // Czech dates are often written "1. 2. 2018"
        ++pos;
    const std::size_t yearStart = pos;
    if (!readNumber(text, pos, 4, year))
        return false;
    // The count of digits read decides the expansion: "18" becomes 2018, but "0018" stays 18.
    year = expandYear(year, int(pos - yearStart));
    // In Czech order "3.4.2020" is the 3rd of April; in US order "3/4/2020" is the 4th of March.
    month = us ? first : second;
    day = us ? second : first;
    return true;
}

// Plain decimals of up to 15 digits: the digits make an exact whole number and the power of ten is exact, so
// one division gives the correctly rounded value, the same as the general parser, at a fraction of its cost.
std::optional<double> parseShortDecimal(std::string_view text)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    pos += negative ? 1 : 0;
    std::int64_t digits = 0;
    int count = 0;
    int decimals = -1; // digits after the separator; -1 before it
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            // Up to 15 digits always fit a double exactly; longer texts are left to the general
            // parser.
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c - '0');
            // Counts the digits after the separator; it stays -1 when no separator has been seen.
            decimals += decimals >= 0 ? 1 : 0;
        } else if ((c == ',' || c == '.') && decimals < 0 && count > 0) {
            // A separator is accepted only once and only after a digit, so ",5" and "1,2,3" fall
            // through to the general parser.
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // An empty text, a lone "-" or a trailing separator such as "12," leaves the fast path.
    if (count == 0 || decimals == 0)
        return std::nullopt;
    // Example: "12,5" gives 125 with one decimal, so 125 / 10 = 12.5.
    const double value = double(digits) / PowersOfTen[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

} // namespace

std::optional<double> ParseWireFloat(std::string_view text)
{
    // Short plain decimals return here untrimmed; padded text and anything else take the general
    // path below.
    if (const auto value = parseShortDecimal(text))
        return value;
    text = trimmed(text);
    // Trimmed texts of more than 64 characters are refused, so the copy always fits the buffer.
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    char buffer[64];
    std::size_t length = 0;
    for (char c : text) {
        // Every comma becomes a point, and any character other than digits, a point, signs and
        // exponent letters rejects the text.
        if (c == ',')
            c = '.';
        else if (!(isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
        buffer[length++] = c;
    }
    const char* begin = buffer;
    // from_chars does not take a leading '+', so it is stepped over.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, buffer + length, value);
    // The whole text must be consumed, and the value must be finite.
    if (error != std::errc() || end != buffer + length || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> ParseWireInteger(std::string_view text)
{
    text = trimmed(text);
    // from_chars does not take a leading '+', so it is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, trailing characters, or a value outside the qint64 range (result_out_of_range)
    // all give nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseWireBoolean(std::string_view text)
{
    text = trimmed(text);
    auto equalsNoCase = [text](std::string_view word) {
        if (text.size() != word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // OR-ing with 0x20 folds ASCII capitals to lower case, so "TRUE", "True" and "true"
            // all match.
            if ((text[i] | 0x20) != (word[i] | 0x20))
                return false;
        }
        return true;
    };
    // "1" and "0" must match exactly, while the letter forms match in either case.
    if (equalsNoCase("true") || equalsNoCase("t") || equalsNoCase("a") || equalsNoCase("y") || text == "1")
        return true;
    if (equalsNoCase("false") || equalsNoCase("f") || equalsNoCase("n") || text == "0")
        return false;
    return std::nullopt;
}

std::optional<TDateTime> ParseWireDateTime(std::string_view text, TFieldType type)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    // A text holding only a time is encoded on 30.12.1899.
    int year = 1899, month = 12, day = 30;
    TimeParts time;
    std::size_t pos = 0;
    const bool wantsDate = type != TFieldType::ftTime;
    // A time field may still carry a date in front of its time; only the time is kept then.
    const bool hasDate = wantsDate || text.find_first_of("./") < text.find(':');
    if (hasDate) {
        int y = 0, m = 0, d = 0;
        if (!parseDate(text, pos, y, m, d))
            return std::nullopt;
        if (wantsDate) {
            year = y;
            month = m;
            day = d;
        } else if (!QDate::isValid(y, m, d)) {
            return std::nullopt;
        }
        if (pos < text.size()) {
            if (type == TFieldType::ftDate && type != TFieldType::ftTime) {
                // A date field may be sent with a midnight time; anything else after the date is an error.
                if (text[pos] != ' ' || !parseTime(text, pos + 1, time))
                    return std::nullopt;
                // The time after a date field must parse but is then discarded, so the result
                // stays at 0:00.
                time = {};
            } else if (text[pos] != ' ' || !parseTime(text, pos + 1, time)) {
                return std::nullopt;
            }
        } else if (type == TFieldType::ftTime) {
            // A time field whose text held only a date has no time to return.
            return std::nullopt;
        }
    } else if (!parseTime(text, 0, time)) {
        return std::nullopt;
    }
    return TDateTime::encode(year, month, day, time.hour, time.minute, time.second, time.msec);
}

QString WireFloatText(double value)
{
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back to the same double: 12.5
    // gives "12,5" after the swap below, and 1e20 gives "1e+20".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A conversion failure yields an empty QString.
    if (error != std::errc())
        return QString();
    for (char* c = buffer; c != end; ++c) {
        if (*c == '.')
            *c = ',';
    }
    return QString::fromLatin1(buffer, end - buffer);
}

QString WireDateTimeText(TDateTime value, TFieldType type)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // The hour is unpadded, minutes and seconds take two digits, and milliseconds are dropped:
    // "9:05:07".
    const QString timeText = QString::asprintf("%d:%02d:%02d", time.hour(), time.minute(), time.second());
    if (type == TFieldType::ftTime)
        return timeText;
    const QString dateText = QString::asprintf("%d.%d.%04d", date.day(), date.month(), date.year());
    // A date-time at exactly midnight is written as its date alone.
    if (type == TFieldType::ftDate || time == QTime(0, 0))
        return dateText;
    return dateText + u' ' + timeText;
}

} // namespace RegionalFormats
