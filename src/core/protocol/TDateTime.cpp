#include "TDateTime.h"

#include <cmath>

namespace {
constexpr qint64 MSecsPerDay = 86400000;
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();
} // namespace

std::optional<TDateTime> TDateTime::encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    const double whole = double(QDate(year, month, day).toJulianDay() - EpochJulianDay);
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
