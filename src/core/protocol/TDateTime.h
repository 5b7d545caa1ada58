#pragma once

#include <QDateTime>

#include <optional>

// A date and time as the server counts it: days since 30 December 1899, the time of day as the fraction.
// Before that day the whole part is negative while the fraction still counts forward into the day.
struct TDateTime
{
    double days = 0.0;

    friend bool operator==(TDateTime, TDateTime) = default;

    // Fails (nullopt) for dates outside years 1 to 9999 or times outside the day.
    [[nodiscard]] static std::optional<TDateTime> encode(int year, int month, int day, int hour = 0,
                                                         int minute = 0, int second = 0, int msec = 0);
    [[nodiscard]] static TDateTime fromQDateTime(const QDateTime& dateTime);
    [[nodiscard]] static TDateTime fromQDate(QDate date) { return fromQDateTime(QDateTime(date, QTime(0, 0))); }

    [[nodiscard]] QDate date() const;
    [[nodiscard]] QTime time() const;
    [[nodiscard]] QDateTime toQDateTime() const { return QDateTime(date(), time()); }
    [[nodiscard]] bool hasTime() const { return time() != QTime(0, 0); }
};
