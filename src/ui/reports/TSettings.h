#pragma once

#include <QDate>
#include <QString>

class TScreenContext;

// The ERP working parameters of the session and the server's about picture. The parameters screen shows twelve of
// them; ten change by a pick from a list the server offers (its transport browse), two by a date picker. Class-level
// operations only.
class TSettings final
{
public:
    TSettings() = delete;

    // Loads the twelve values and shows the parameters screen.
    static void ShowSettings(TScreenContext& AContext);
    // Asks the server to change the list-picked parameter AName ("Period"...): the server's list of choices comes
    // first, the pick repeats the request, and the screen shows the server's new values.
    static void ChangeMetaData(TScreenContext& AContext, const QString& AName);
    // The date picker for the TPV date, and what its confirmed date does.
    static void ChangeDateOfTPV1(TScreenContext& AContext);
    static void OnChangeDateOfTPV(TScreenContext& AContext, QDate ADate);
    // The date picker for the assets date, and what its confirmed date does.
    static void ChangeAssetsDate(TScreenContext& AContext);
    static void OnChangeAssetsDate(TScreenContext& AContext, QDate ADate);
    // Fetches the about picture and shows it on the about screen.
    static void GetAbout(TScreenContext& AContext);

    // "DateTPV": day, month and year joined by "-", without leading zeros (5-3-2017).
    [[nodiscard]] static QString DateTPVText(QDate ADate);
    // "AssetsDate": dd-mm-yyyy (05-03-2017).
    [[nodiscard]] static QString AssetsDateText(QDate ADate);
    // A date as the value lines show it: the locale's short date with the year in full.
    [[nodiscard]] static QString ShortDateText(QDate ADate);
    // The date a value line holds (the locale's short date, or day.month.year as the server writes dates); an
    // invalid date when it holds none.
    [[nodiscard]] static QDate ParseValueDate(const QString& AText);
    // Where a date picker opens: the value line's date, or AFallback when the line holds none.
    [[nodiscard]] static QDate StartDate(const QString& AValueLine, QDate AFallback);
};
