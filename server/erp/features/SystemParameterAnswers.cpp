/*
 * Answers a session's system-parameter calls: it reads every parameter as a one-row data set,
 * changes a list parameter in two steps through a browse, and sets the two dates from a text
 * parameter. Before each read or write, the session's parameter map gets any missing names filled
 * in from the catalogue's initial values, so untouched parameters show their starting value. For a
 * change, the first call returns the list of choices. When the call arrives again with the picked
 * row as response data, that row is checked against the catalogue and the choice's name is stored.
 */
#include "erp/features/SystemParameterAnswers.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/FeatureTables.h"
#include "erp/features/RequestValues.h"
#include "erp/features/SystemParameters.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

void EnsureParameters(DemoSession& session)
{
    // Only missing names are added, so values the session has already changed stay as they are,
    // and repeated calls have no further effect.
    for (const SystemParameter& parameter : SystemParameterCatalog())
        if (!session.systemParameters.contains(parameter.name))
            session.systemParameters.insert(parameter.name, parameter.initialValue);
}

std::string GetSystemParameters(DemoSession& session, const QString& method)
{
    EnsureParameters(session);
    std::vector<ResultField> fields;
    std::vector<FieldValue> values;
    // Fields follow the catalogue order and the single row reads the session's value for each one,
    // so fields and values stay aligned.
    for (const SystemParameter& parameter : SystemParameterCatalog()) {
        fields.push_back(Column(parameter.name, TFieldType::ftString, parameter.caption, 40));
        values.emplace_back(session.systemParameters.value(parameter.name));
    }
    ResultTable table(std::move(fields));
    AppendRow(table, values);
    return DemoAnswers::DataSet(method, table);
}

// The list of choices as a transport-browse question.
std::string AskForChoice(const SystemParameter& parameter, const QString& method)
{
    // The choices form a table with ID, Nazev and Popis columns. Change later reads ID, and Nazev
    // when it is present, back from the picked row.
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        Column(u"ID"_s, TFieldType::ftInteger, u"ID"_s, 5),
        Column(u"Nazev"_s, TFieldType::ftString, parameter.caption, 30),
        Column(u"Popis"_s, TFieldType::ftString, u"Popis"_s, 40)});
    for (const SystemParameterChoice& choice : parameter.choices)
        AppendRow(*table, {qint64(choice.id), choice.name, choice.description});
    DemoBrowse browse;
    browse.name = method;
    browse.caption = parameter.caption;
    browse.mainTable = u"MetaData"_s;
    return DemoAnswers::BrowseOf(method, browse, table, TTarvikResultType::trtRequest);
}

std::string Change(DemoSession& session, const DemoRequest& request, const SystemParameter& parameter)
{
    if (parameter.choices.empty())
        return DemoAnswers::Error(request.method, u"Parametr „%1“ je datum, mění se požadavkem %2."_s.arg(
            parameter.caption, parameter.name == u"DateOfTPV"_s ? u"SetDateOfTPV"_s : u"SetAssetsDate"_s));
    // No response data means this is the first step, so the list is sent and nothing is changed.
    if (!HasPickedRow(request.responseData))
        return AskForChoice(parameter, request.method);

    const PickedRow row = ReadPickedRow(request.responseData);
    if (!row.error.isEmpty())
        return DemoAnswers::Error(request.method, row.error);
    // The ID is compared as text, so a picked "2" matches choice 2, but "02" matches none and ends
    // in the error below.
    const QString id = row.value(u"ID"_s);
    for (const SystemParameterChoice& choice : parameter.choices) {
        if (QString::number(choice.id) != id)
            continue;
        // When the row carries a name, it must also match the choice with that ID. A row without
        // Nazev is accepted on its ID alone.
        if (row.has(u"Nazev"_s) && row.value(u"Nazev"_s) != choice.name)
            return DemoAnswers::Error(request.method, u"Vybraný řádek nesouhlasí: „%1“ není volba s ID %2."_s.arg(
                row.value(u"Nazev"_s), id));
        EnsureParameters(session);
        // The choice's name, not its ID, becomes the value that GetSystemParameters shows from
        // then on.
        session.systemParameters.insert(parameter.name, choice.name);
        return DemoAnswers::Text(request.method, u"%1: %2"_s.arg(parameter.caption, choice.name));
    }
    return DemoAnswers::Error(request.method, u"Parametr „%1“ nemá volbu s ID „%2“."_s.arg(parameter.caption, id));
}

// "DateTPV" is day-month-year without leading zeros (5-3-2017); "AssetsDate" has two-digit day and month
// (05-03-2017). The server takes each in its own form only.
std::optional<QDate> ParseDashedDate(const QString& text, bool twoDigits)
{
    // Both patterns check the ranges of day and month but not the length of each month, so
    // 31-2-2025 passes here and QDate rejects it below.
    static const QRegularExpression plain(u"^([1-9]|[12][0-9]|3[01])-([1-9]|1[0-2])-([0-9]{4})$"_s);
    static const QRegularExpression padded(u"^(0[1-9]|[12][0-9]|3[01])-(0[1-9]|1[0-2])-([0-9]{4})$"_s);
    const QRegularExpressionMatch match = (twoDigits ? padded : plain).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The captures come in the order day, month, year, and QDate takes year, month, day, so
    // 5-3-2017 becomes 5 March 2017.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::string SetDate(DemoSession& session, const DemoRequest& request, const QString& key, const QString& name,
                    bool twoDigits)
{
    const QString text = ParameterText(request.parameters, key);
    const auto date = ParseDashedDate(text, twoDigits);
    if (!date) {
        const QString form = twoDigits ? u"dd-mm-rrrr, např. 05-03-2017"_s : u"d-m-rrrr, např. 5-3-2017"_s;
        // A malformed date gets a false answer that gives the reason, and the stored value stays
        // unchanged.
        return DemoAnswers::Boolean(request.method, false,
                                    u"Datum „%1“ v parametru %2 nemá tvar %3."_s.arg(text, key, form));
    }
    EnsureParameters(session);
    // The date is stored as d.M.yyyy whatever the input form, so 05-03-2017 becomes 5.3.2017, the
    // same form as the catalogue's initial dates.
    session.systemParameters.insert(name, date->toString(u"d.M.yyyy"_s));
    return DemoAnswers::Boolean(request.method, true);
}

} // namespace

std::optional<std::string> AnswerSystemParameters(DemoSession& session, const DemoRequest& request)
{
    const QString& method = request.method;
    if (method == u"GetSystemParameters"_s)
        return GetSystemParameters(session, method);
    if (method == u"SetDateOfTPV"_s)
        return SetDate(session, request, u"DateTPV"_s, u"DateOfTPV"_s, false);
    if (method == u"SetAssetsDate"_s)
        return SetDate(session, request, u"AssetsDate"_s, u"AssetsDate"_s, true);
    // mid(6) drops "Change", so ChangePeriod looks up Period. An unknown name gives nullopt.
    // ChangeDateOfTPV reaches Change, which answers with the error that points to SetDateOfTPV.
    if (method.startsWith(u"Change"_s))
        if (const SystemParameter* parameter = FindSystemParameter(method.mid(6)))
            return Change(session, request, *parameter);
    return std::nullopt;
}

} // namespace DemoFeatures
