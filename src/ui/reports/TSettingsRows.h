#pragma once

#include <QString>

#include <array>

// The twelve ERP working parameters of the system-parameters screen: the row's tag, its object name, the
// parameter's name on the server and the dictionary key of its caption.
struct TSettingsRowDef
{
    int Tag;
    QStringView Row;
    QStringView Parameter;
    QStringView CaptionKey;
};

namespace SettingsRows {

inline constexpr int DateOfTPVTag = 5;
inline constexpr int AssetsDateTag = 10;

// In the order they are listed on screen.
inline constexpr std::array<TSettingsRowDef, 12> OnScreen{{
    {2, u"lbSklad", u"Center", u"xSklad"},
    {3, u"lbSbornik", u"AccountingDocumentType", u"xDruhUcDokladu"},
    {4, u"lbPokladna", u"CashOffice", u"xPokladna"},
    {5, u"lbDatumTPV", u"DateOfTPV", u"xLenslbDatumTPV"},
    {6, u"lbMzdObd", u"PayrollPeriod", u"xLensMzdoveObdobi"},
    {7, u"lbKategorieKJ", u"ActivityCategory", u"txtKategorieJednani"},
    {9, u"lbRadaUctenek", u"CashReceiptsLine", u"xRadaUctenek"},
    {11, u"lbIntrUnits", u"IntrastatReportingUnit", u"xUnitCisOrg"},
    {1, u"lbObdobi", u"Period", u"xLensObdobi"},
    {12, u"lbSchranka", u"MailBox", u"xSchranka"},
    {10, u"lbMaDatumPohl", u"AssetsDate", u"xLenslbMaDatumPohl"},
    {8, u"lbCU", u"CustomsParameters", u"xCelni_parametry"},
}};

// The row of a tag, or null.
[[nodiscard]] inline const TSettingsRowDef* ByTag(int ATag)
{
    for (const TSettingsRowDef& row : OnScreen) {
        if (row.Tag == ATag)
            return &row;
    }
    return nullptr;
}

} // namespace SettingsRows
