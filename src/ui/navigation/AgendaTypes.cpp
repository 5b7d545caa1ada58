/*
 * Maps agendas between server browse names, agenda type numbers and tile image names through one
 * fixed table, in which each row's index is the agenda type.
 */
#include "navigation/AgendaTypes.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct AgendaEntry
{
    QString browseName;
    QString image;
};

// In the order of TTALNAgendasType; the numeric names are the server's browse numbers.
const std::array<AgendaEntry, 10>& agendaTable()
{
    // The table is built once, on the first call, and shared by both lookups.
    static const std::array<AgendaEntry, 10> table{{
        {QString(), u"folder"_s},
        {u"tvw_SDDokladyKeSchvaleniMoje"_s, u"schvalovani dokladu"_s},
        {u"tvw_VeskNepritomnostiMoje"_s, u"moje nepritomnosti"_s},
        {u"tvw_VeskNepritomnostiSchval"_s, u"schvalovani nepritomnosti"_s},
        {u"1"_s, u"organizace"_s},
        {u"221"_s, u"firemni aktivity"_s},
        {u"115"_s, u"kontaktni osoby"_s},
        {u"29"_s, u"faktury vydane"_s},
        {u"134"_s, u"faktury prijate"_s},
        {u"27"_s, u"nabidkove sestavy"_s},
    }};
    return table;
}

} // namespace

int BrowseNameToAgendasType(const QString& ABrowseName)
{
    const auto& table = agendaTable();
    // A linear, exact-match scan; the first matching row wins, and its index is returned as the
    // type.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].browseName == ABrowseName)
            return int(i);
    }
    return tlaUnknown;
}

QString AgendaImageName(int AType)
{
    const auto& table = agendaTable();
    // Any out-of-range type, negative or too large, falls back to the image in row 0 instead of
    // indexing past the table.
    if (AType < 0 || std::size_t(AType) >= table.size())
        return table[0].image;
    return table[std::size_t(AType)].image;
}
