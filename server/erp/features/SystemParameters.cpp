/*
 * Builds the fixed catalogue of working parameters on first use and finds an entry by name. Each
 * list parameter takes its starting value from the name of one of its choices, picked by position.
 * The two dates carry a starting text and no choices. The catalogue is a function-local static, so
 * the references and pointers handed out stay valid for the rest of the program and every session
 * shares them.
 */
#include "erp/features/SystemParameters.h"

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

SystemParameter ListParameter(const QString& name, const QString& caption,
                              std::vector<SystemParameterChoice> choices, int initial)
{
    // initial is a zero-based position in choices, not a choice id. Period passes 2 and so starts
    // at "2025", the choice whose id is 3.
    const QString value = choices[std::size_t(initial)].name;
    // The fields are filled in the order name, caption, initial value, choices. choices is moved
    // only after the starting name has been copied out of it.
    return {name, caption, value, std::move(choices)};
}

std::vector<SystemParameter> MakeCatalog()
{
    std::vector<SystemParameter> catalog;
    // The order of the push_back calls is the field order of GetSystemParameters, so moving an
    // entry here also moves its column in that answer.
    catalog.push_back(ListParameter(u"Period"_s, u"Období"_s,
                                    {{1, u"2023"_s, u"1. 1. 2023 – 31. 12. 2023 (uzavřené)"_s},
                                     {2, u"2024"_s, u"1. 1. 2024 – 31. 12. 2024"_s},
                                     {3, u"2025"_s, u"1. 1. 2025 – 31. 12. 2025"_s}},
                                    2));
    catalog.push_back(ListParameter(u"Center"_s, u"Organizační struktura"_s,
                                    {{1, u"001 Ústředí Praha"_s, u"Vodičkova 12, Praha 1"_s},
                                     {2, u"002 Pobočka Brno"_s, u"Křenová 8, Brno"_s},
                                     {3, u"003 Sklad Ostrava"_s, u"Místecká 1120, Ostrava"_s},
                                     {4, u"004 Provozovna Plzeň"_s, u"Škroupova 5, Plzeň"_s}},
                                    0));
    catalog.push_back(ListParameter(u"AccountingDocumentType"_s, u"Druh účetního dokladu"_s,
                                    {{1, u"FV Faktury vydané"_s, u"Řada FV2025"_s},
                                     {2, u"FP Faktury přijaté"_s, u"Řada FP2025"_s},
                                     {3, u"ID Interní doklady"_s, u"Řada ID2025"_s},
                                     {4, u"BV Bankovní výpisy"_s, u"Řada BV2025"_s}},
                                    0));
    catalog.push_back(ListParameter(u"CashOffice"_s, u"Pokladna"_s,
                                    {{1, u"HP Hlavní pokladna"_s, u"CZK"_s},
                                     {2, u"EP Eurová pokladna"_s, u"EUR"_s},
                                     {3, u"PB Pokladna Brno"_s, u"CZK"_s}},
                                    0));
    // A date parameter has no choices, so a Change call refuses it. Its initial value is already
    // in the d.M.yyyy form that a set-date call stores.
    catalog.push_back({u"DateOfTPV"_s, u"Datum TPV"_s, u"13.6.2025"_s, {}});
    // PayrollPeriod starts at position 1, the choice "05/2025", unlike most entries, which start
    // at their first choice.
    catalog.push_back(ListParameter(u"PayrollPeriod"_s, u"Mzdové období"_s,
                                    {{1, u"04/2025"_s, u"Duben 2025 (uzavřeno)"_s},
                                     {2, u"05/2025"_s, u"Květen 2025"_s},
                                     {3, u"06/2025"_s, u"Červen 2025"_s}},
                                    1));
    catalog.push_back(ListParameter(u"ActivityCategory"_s, u"Kategorie aktivity"_s,
                                    {{1, u"Obchodní jednání"_s, u"Schůzka se zákazníkem"_s},
                                     {2, u"Servisní zásah"_s, u"Práce u zákazníka"_s},
                                     {3, u"Školení"_s, u"Školení uživatelů"_s},
                                     {4, u"Telefonát"_s, u"Telefonický kontakt"_s}},
                                    0));
    catalog.push_back(ListParameter(u"CustomsParameters"_s, u"Celní parametry"_s,
                                    {{1, u"Dovoz – standardní režim"_s, u"Propuštění do volného oběhu"_s},
                                     {2, u"Vývoz – přímé zastoupení"_s, u"Zastoupení deklarantem"_s},
                                     {3, u"Tranzit"_s, u"Společný tranzitní režim"_s}},
                                    0));
    catalog.push_back(ListParameter(u"CashReceiptsLine"_s, u"Řada účtenek"_s,
                                    {{1, u"UCT Účtenky prodejna"_s, u"Prodejna Praha"_s},
                                     {2, u"UCE Účtenky e-shop"_s, u"Internetový obchod"_s}},
                                    0));
    // The second date is also without choices and is written in the same d.M.yyyy form.
    catalog.push_back({u"AssetsDate"_s, u"Majetek k datu"_s, u"31.12.2024"_s, {}});
    catalog.push_back(ListParameter(u"IntrastatReportingUnit"_s, u"Zpravodajská jednotka"_s,
                                    {{1, u"Tarvik Demo s.r.o."_s, u"Hlášení za celou společnost"_s},
                                     {2, u"Tarvik Servis a.s."_s, u"Hlášení za servisní divizi"_s}},
                                    0));
    catalog.push_back(ListParameter(u"MailBox"_s, u"Schránka"_s,
                                    {{1, u"Došlá pošta"_s, u"posta@tarvik-demo.cz"_s},
                                     {2, u"Fakturace"_s, u"faktury@tarvik-demo.cz"_s},
                                     {3, u"Reklamace"_s, u"reklamace@tarvik-demo.cz"_s}},
                                    0));
    return catalog;
}

} // namespace

const std::vector<SystemParameter>& SystemParameterCatalog()
{
    // The language builds this only once, even when first calls come in at the same time. Nothing
    // changes it afterwards.
    static const std::vector<SystemParameter> catalog = MakeCatalog();
    return catalog;
}

const SystemParameter* FindSystemParameter(const QString& name)
{
    // A linear scan that compares names exactly, so "Period" matches and "period" returns null.
    // The pointer refers into the static catalogue.
    for (const SystemParameter& parameter : SystemParameterCatalog())
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

} // namespace DemoFeatures
