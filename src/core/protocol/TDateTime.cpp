#include "protocol/TDateTime.h"

#include <cmath>

namespace {
constexpr qint64 MSecsPerDay = 86400000;
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();
} // namespace

namespace {

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool isValidDate(int year, int month, int day)
{
    static constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    return day <= MonthDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// Days from 30 December 1899 to a valid date of the proleptic Gregorian calendar, years 1 to 9999. Counted by
// hand because tables of many thousands of dates are decoded at a time.
qint64 daysFromEpoch(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400; // y >= 0 here
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 MarchFirstOfYear0ToEpoch = 693899; // 1 March 0000 to 30 December 1899
    return qint64(era) * 146097 + dayOfEra - MarchFirstOfYear0ToEpoch;
}

} // namespace

std::optional<TDateTime> TDateTime::encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    if (year < 1 || year > 9999 || !isValidDate(year, month, day))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    const double whole = double(daysFromEpoch(year, month, day));
    const double fraction = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MSecsPerDay);
    return TDateTime{whole >= 0 ? whole + fraction : whole - fraction};
}

TDateTime TDateTime::fromQDateTime(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return encode(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()).value_or(TDateTime{});
}

namespace {
// Whole days from the epoch and milliseconds into the day, rounded to the millisecond.
std::pair<qint64, qint64> split(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {0, 0};
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * double(MSecsPerDay));
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        whole += days >= 0 ? 1 : -1;
    }
    return {qint64(whole), ms};
}
} // namespace

QDate TDateTime::date() const
{
    return QDate::fromJulianDay(EpochJulianDay + split(days).first);
}

QTime TDateTime::time() const
{
    return QTime::fromMSecsSinceStartOfDay(int(split(days).second));
}
