#pragma once

#include <optional>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QTime>
#include <vector>

// The conversions of the parameter editor: how a field starts from the server's item and what its value
// becomes on the wire. Dates and numbers follow the given locale (the system's regional settings).
namespace EditorValues {

// One entry of a choice field: its key (what is sent) and its text (what is shown).
struct TChoice
{
    QString key;
    QString text;
};

// The choices of a "Condition": one per line, "key=text" when "=" stands at the second position or later, the
// whole line as key and text otherwise. Empty lines give no entry; a CR before the line break is dropped.
[[nodiscard]] std::vector<TChoice> ParseChoices(const QString& ACondition);

// A text item is a multi-line memo unless its maximum length is at most 50 and neither 0 nor -1.
[[nodiscard]] bool IsMemo(int ATextMaxLength);

// The separators of the locale's short date and time formats ("." and ":" for Czech).
[[nodiscard]] QString DateSeparator(const QLocale& ALocale);
[[nodiscard]] QString TimeSeparator(const QLocale& ALocale);

// A date typed or shown as d.m.yyyy (leading zeros allowed); nullopt for a text that is no date.
[[nodiscard]] std::optional<QDate> ParseDate(const QString& AText);
// A time typed as h:mm or h:mm:ss; nullopt for a text that is no time.
[[nodiscard]] std::optional<QTime> ParseTime(const QString& AText);
[[nodiscard]] QString DateText(QDate ADate);
[[nodiscard]] QString TimeText(QTime ATime);

// A date on the wire: year, day and month, joined by the locale's date separator.
[[nodiscard]] QString DateToWire(QDate ADate, const QLocale& ALocale);
// A time on the wire: two-digit hours and minutes joined by the locale's time separator.
[[nodiscard]] QString TimeToWire(QTime ATime, const QLocale& ALocale);

// A number field's text is accepted when it reads as a finite number in the locale.
[[nodiscard]] bool IsNumber(const QString& AText, const QLocale& ALocale);
// The characters a one-line number field takes: digits, "." and the locale's decimal separator.
[[nodiscard]] QString NumberCharacters(const QLocale& ALocale);
// The starting text of a number field from "DefaultNumber", with the locale's decimal separator.
[[nodiscard]] QString NumberText(double ANumber, const QLocale& ALocale);

// The size a picture is sent at: at most 600 on its longer side, the other side in proportion (rounded half
// to even); a picture within 600 keeps its size.
[[nodiscard]] QSize SentPictureSize(QSize ASize);
// The picture as sent: scaled by SentPictureSize, encoded as JPEG, in Base64 broken into lines of 76
// characters by CR LF (none after the last line). A null picture gives the empty text.
[[nodiscard]] QString PictureToWire(const QImage& AImage);

} // namespace EditorValues
