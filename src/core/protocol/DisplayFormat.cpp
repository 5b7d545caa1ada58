/*
 * Turns a date-time or a number into display text by walking a pattern of placeholder letters and
 * copying everything else through, with separators, day and month names, am/pm texts and the
 * decimal point taken from the given locale. Date-times go through a renderer that reads the
 * pattern in runs of one repeated letter, so "dd" and "dddd" are told apart by the length of the
 * run. Numbers first get one section of the pattern chosen by their sign. That section is scanned
 * for placeholders, the value is rounded with QString::number, and the text is rebuilt as prefix
 * literals, sign, digits, exponent and suffix literals.
 */
#include "protocol/DisplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace DisplayFormat {
namespace {

// Pads to at least two digits: 7 gives "07", while 123 stays "123" because rightJustified does not
// truncate by default.
QString pad2(int value) { return QString::number(value).rightJustified(2, u'0'); }

// Renders one date-time pattern. `hourSeen` makes a following m/mm mean minutes, as in h:mm.
class DateTimeRenderer final
{
public:
    // The locale is held by reference, so it must outlive the renderer; FormatDateTime builds the
    // renderer and uses it within one expression.
    DateTimeRenderer(TDateTime value, const QLocale& locale)
        : m_date(value.date()), m_time(value.time()), m_locale(locale)
    {
    }

    // Each turn of the loop consumes one token at i: a quoted literal, an am/pm or a/p marker, or
    // a run of one letter compared without case, so "Dd" is a run of two. `depth` is 1 only in the
    // nested call made for "c", which keeps the recursion to one level. Worked: "dd/mm/yy" on 5
    // March 2024 gives "05", the locale's date separator, "03", the separator again, and "24".
    QString render(const QString& pattern, int depth = 0)
    {
        QString out;
        const qsizetype n = pattern.size();
        bool hourSeen = false;
        for (qsizetype i = 0; i < n;) {
            const QChar c = pattern[i];
            const QChar lower = c.toLower();
            // The run is measured before the quote and marker checks, but only the letter branches
            // and the closing i += run use it.
            const qsizetype run = runLength(pattern, i);
            if (c == u'"' || c == u'\'') {
                // A quote with no partner makes the rest of the pattern literal: stop becomes n
                // and i jumps past the end.
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype stop = close < 0 ? n : close;
                out += pattern.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // am/pm is matched before the letter branches so that its m is not read as a month or
            // a minute.
            if (pattern.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
                out += m_time.hour() < 12 ? m_locale.amText() : m_locale.pmText();
                i += 5;
                continue;
            }
            if (pattern.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
                // a/p always gives a lowercase letter, whatever the case of the pattern.
                out += m_time.hour() < 12 ? u'a' : u'p';
                i += 3;
                continue;
            }
            if (lower == u'd') {
                out += day(run, depth);
            } else if (lower == u'm') {
                // After an hour, one or two m mean minutes unless the next letter is a d or y;
                // "mmm" and longer are always month names.
                if (hourSeen && run <= 2 && !followedByDatePart(pattern, i + run)) {
                    out += run == 1 ? QString::number(m_time.minute()) : pad2(m_time.minute());
                } else {
                    out += month(run);
                }
            } else if (lower == u'y') {
                // One or two y give the last two digits (2005 gives "05"); three or more give at
                // least four digits (year 5 gives "0005").
                out += run <= 2 ? pad2(m_date.year() % 100) : QString::number(m_date.year()).rightJustified(4, u'0');
            } else if (lower == u'h') {
                hourSeen = true;
                // An am/pm or a/p anywhere in the pattern switches every h to the 12-hour clock:
                // hour 0 shows 12 and hour 13 shows 1.
                const int hour = hasAmPm(pattern) ? (m_time.hour() % 12 == 0 ? 12 : m_time.hour() % 12) : m_time.hour();
                out += run == 1 ? QString::number(hour) : pad2(hour);
            } else if (lower == u'n') {
                out += run == 1 ? QString::number(m_time.minute()) : pad2(m_time.minute());
            } else if (lower == u's') {
                out += run == 1 ? QString::number(m_time.second()) : pad2(m_time.second());
            } else if (lower == u'z') {
                // One or two z give unpadded milliseconds (7 gives "7"); three or more pad to
                // three digits ("007").
                out += run >= 3 ? QString::number(m_time.msec()).rightJustified(3, u'0') : QString::number(m_time.msec());
            } else if (lower == u't' && depth == 0) {
                out += m_locale.toString(m_time, run == 1 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else if (lower == u'c' && depth == 0) {
                // The nested call gets an empty pattern and reaches the n == 0 return, so "c"
                // gives the general form.
                out += render(QString(), depth + 1);
            } else if (c == u'/') {
                out += dateSeparator();
            } else if (c == u':') {
                out += timeSeparator();
            } else {
                // Any other character, including letters with no meaning here, is copied run by
                // run as it stands.
                out += QString(run, c);
            }
            i += run;
        }
        if (n == 0) // the general form: short date, long time unless it is exactly midnight
            return m_locale.toString(m_date, QLocale::ShortFormat)
                   + (m_time == QTime(0, 0) ? QString() : u' ' + m_locale.toString(m_time, QLocale::LongFormat));
        return out;
    }

private:
    // Counts how many characters from i equal s[i] without regard to case; the result is always at
    // least 1.
    static qsizetype runLength(const QString& s, qsizetype i)
    {
        qsizetype j = i + 1;
        while (j < s.size() && s[j].toLower() == s[i].toLower())
            ++j;
        return j - i;
    }
    static bool hasAmPm(const QString& pattern)
    {
        // The whole pattern is searched, so a marker that comes after the hour still switches that
        // hour to the 12-hour form.
        return pattern.contains(u"am/pm", Qt::CaseInsensitive) || pattern.contains(u"a/p", Qt::CaseInsensitive);
    }
    // "m" right before a day or year letter is a month even after an hour (e.g. "hh dd.mm.yyyy").
    static bool followedByDatePart(const QString& s, qsizetype i)
    {
        // Non-letters are skipped and the first letter after them decides: "mm.yyyy" gives true,
        // "mm:ss" gives false.
        while (i < s.size() && !s[i].isLetter())
            ++i;
        return i < s.size() && (s[i].toLower() == u'd' || s[i].toLower() == u'y');
    }

    QString day(qsizetype run, int depth) const
    {
        switch (run) {
        case 1: return QString::number(m_date.day());
        case 2: return pad2(m_date.day());
        case 3: return m_locale.dayName(m_date.dayOfWeek(), QLocale::ShortFormat);
        case 4: return m_locale.dayName(m_date.dayOfWeek(), QLocale::LongFormat);
        // Five d give the locale's short date; six or more give the long date, but only outside
        // the nested "c" call.
        case 5: return m_locale.toString(m_date, QLocale::ShortFormat);
        default: return depth == 0 ? m_locale.toString(m_date, QLocale::LongFormat) : QString();
        }
    }
    QString month(qsizetype run) const
    {
        switch (run) {
        case 1: return QString::number(m_date.month());
        case 2: return pad2(m_date.month());
        case 3: return m_locale.monthName(m_date.month(), QLocale::ShortFormat);
        default: return m_locale.monthName(m_date.month(), QLocale::LongFormat);
        }
    }
    QString dateSeparator() const
    {
        // Takes the first non-letter of the locale's short date format, such as "." from
        // "d.M.yyyy"; it falls back to "/" when the format has none.
        const QString f = m_locale.dateFormat(QLocale::ShortFormat);
        for (const QChar ch : f) {
            if (!ch.isLetter())
                return QString(ch);
        }
        return QStringLiteral("/");
    }
    QString timeSeparator() const
    {
        // Unlike the date separator, a space is never taken, so a format such as "AP h:mm" still
        // yields ":".
        const QString f = m_locale.timeFormat(QLocale::ShortFormat);
        for (const QChar ch : f) {
            if (!ch.isLetter() && ch != u' ')
                return QString(ch);
        }
        return QStringLiteral(":");
    }

    QDate m_date;
    QTime m_time;
    const QLocale& m_locale;
};

// Splits a number pattern into its sections and picks the one for this value's sign.
QString sectionFor(const QString& pattern, double value, bool& negativeSection)
{
    // A semicolon inside quotes stays part of its section, and the quote characters are kept so
    // the later scans still see quoted literals.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    negativeSection = false;
    // A negative value uses the second section only when that section is non-empty, and then the
    // section writes its own sign marks, so negativeSection stops FormatFloat from adding a minus.
    // With "0;;x", -3 falls back to the first section and gets a minus.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        negativeSection = true;
        return sections[1];
    }
    // Zero, including -0.0, uses a non-empty third section: with "0.00;-0.00;\"none\"", 0 gives
    // "none".
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return sections[2];
    return sections[0];
}

QString shortestText(double value)
{
    // std::to_chars without a format writes the shortest text that reads back as the same double,
    // e.g. 0.1 gives "0.1" and 1e21 gives "1e+21".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString groupThousands(const QString& digits, const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    QString out;
    const qsizetype n = digits.size();
    // A separator goes before each digit whose distance from the end is a multiple of three:
    // "1234567" gives "1,234,567" with a comma; three or fewer digits get none.
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const QLocale& locale)
{
    return DateTimeRenderer(value, locale).render(pattern);
}

QString FormatFloat(const QString& pattern, double value, const QLocale& locale)
{
    // NaN is the only value unequal to itself; infinities give INF or -INF whatever the pattern
    // and locale.
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    if (pattern.isEmpty()) {
        // With no pattern, 1234.5 gives "1234,5" in a locale whose decimal point is a comma, and
        // 1e21 gives "1E+21".
        QString text = shortestText(value);
        if (text.contains(u'e')) {
            text.replace(u'e', u'E');
        }
        return text.replace(u'.', locale.decimalPoint());
    }
    bool negativeSection = false;
    const QString section = sectionFor(pattern, value, negativeSection);

    // Scan the placeholders: where the digits start and end, how many are required, grouping, exponent.
    int intPlaces = 0, firstIntZero = -1, fracZeros = 0, fracPlaces = 0;
    bool grouping = false, afterPoint = false;
    qsizetype first = -1, last = -1, exponentAt = -1;
    QChar quote;
    // Quoted text is skipped, a point counts only before an exponent, a comma anywhere outside
    // quotes turns grouping on, and E or e starts an exponent only when + or - follows it and a
    // placeholder came before it. The scan stops at the exponent. Worked: "#,##0.0#" gives
    // intPlaces 4, firstIntZero 3, fracPlaces 2 and fracZeros 1.
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (first < 0)
                first = i;
            last = i;
            if (afterPoint) {
                ++fracPlaces;
                if (c == u'0')
                    fracZeros = fracPlaces;
            } else {
                // Every integer place from the leftmost 0 on is required ("0##" pads 7 to 007).
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = intPlaces;
                ++intPlaces;
            }
        } else if (c == u'.' && exponentAt < 0) {
            afterPoint = true;
            if (first < 0)
                first = i;
            last = i;
        } else if (c == u',') {
            grouping = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
                   && (section[i + 1] == u'+' || section[i + 1] == u'-') && first >= 0) {
            exponentAt = i;
            break;
        }
    }
    // Unquoted #, 0, comma and point are dropped from prefix and suffix text, so those characters
    // appear there only when quoted.
    auto literals = [](const QString& s) {
        QString out;
        QChar q;
        for (const QChar c : s) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == u'"' || c == u'\'') {
                q = c;
            } else if (c != u'#' && c != u'0' && c != u',' && c != u'.') {
                out += c;
            }
        }
        return out;
    };
    if (first < 0) // no placeholders at all: the pattern is a literal text
        return literals(section);
    // "0##" gives 3 required places, "#,##0" gives 1 and "#.##" gives 0.
    const int intZeros = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;

    double magnitude = std::fabs(value);
    QString exponentText;
    if (exponentAt >= 0) {
        // The exponent leaves as many integer digits as the pattern has places: 12345 with
        // "0.00E+00" gives exponent 4 and "1.23E+04", and with "00.0E+0" it gives exponent 3 and
        // "12.3E+3". Zero keeps exponent 0.
        int exponent = magnitude == 0 ? 0 : int(std::floor(std::log10(magnitude))) - std::max(intPlaces, 1) + 1;
        magnitude /= std::pow(10.0, exponent);
        int expDigits = 0;
        // The zeros after the exponent sign set its minimum width.
        for (qsizetype i = exponentAt + 2; i < section.size() && section[i] == u'0'; ++i)
            ++expDigits;
        // A negative exponent always shows its minus; a plus is shown only when the pattern wrote
        // E+.
        exponentText = QString(section[exponentAt]) + (exponent < 0 ? u"-" : (section[exponentAt + 1] == u'+' ? u"+" : u""))
                       + QString::number(std::abs(exponent)).rightJustified(expDigits, u'0');
    }
    // QString::number does the rounding in fixed notation, with at most 15 decimals.
    const QString fixed = QString::number(magnitude, 'f', std::min(fracPlaces, 15));
    QString intDigits = fixed.section(u'.', 0, 0);
    QString fracDigits = fixed.section(u'.', 1, 1);
    // Optional decimals lose trailing zeros down to the last required 0: "0.0#" with 1.5 gives
    // "1.50", then "1.5".
    while (fracDigits.size() > fracZeros && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // A lone zero before the point is dropped when no integer place is required: "#.##" with 0.25
    // gives ".25". When the fraction is empty too, the number becomes "0" further down.
    if (intDigits == u"0" && intZeros == 0)
        intDigits.clear();
    if (intDigits.size() < intZeros)
        intDigits = intDigits.rightJustified(intZeros, u'0');
    if (grouping)
        intDigits = groupThousands(intDigits, locale);

    // A value that rounds to zero shows no minus sign.
    const auto hasNonZeroDigit = [](const QString& digits) {
        return std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    };
    // A negative section supplies its own sign, and an exponent form keeps the minus even when
    // every digit is zero.
    const bool showsMinus = value < 0 && !negativeSection
                            && (hasNonZeroDigit(intDigits) || hasNonZeroDigit(fracDigits) || exponentAt >= 0);
    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += locale.decimalPoint() + fracDigits;
    if (number.isEmpty())
        number = QStringLiteral("0");
    // Suffix literals start after the exponent's zeros or, without an exponent, after the last
    // digit placeholder or point.
    const qsizetype tailStart = exponentAt >= 0 ? [&] {
        qsizetype i = exponentAt + 2;
        while (i < section.size() && section[i] == u'0')
            ++i;
        return i;
    }() : last + 1;
    return literals(section.left(first)) + (showsMinus ? QStringLiteral("-") : QString()) + number + exponentText
           + literals(section.mid(tailStart));
}

} // namespace DisplayFormat
