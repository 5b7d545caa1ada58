/*
 * Builds the invoice search form of a special browse and narrows a list of row indices by the
 * client's answer, which is either the form's five values or a picked organisation row. Both
 * filters take the candidate row indices by reference and erase those that do not match. On
 * malformed input they return an error text before touching rows. Labels fixes the order of the
 * form's fields, and ApplyInvoiceSearch reads the values array in that same order.
 */
#include "erp/DemoSpecialFilters.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoNames.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace DemoSpecialFilters {

namespace {

// Choices of the state field, one code=label pair per line.
const QString StateChoices = u"*=Všechny stavy\nV=Vystavená\nO=Odeslaná\nU=Uhrazená\nS=Po splatnosti\nX=Stornovaná"_s;
const QStringList Labels = {u"Odběratel"_s, u"Vystaveno od"_s, u"Vystaveno do"_s, u"Jen neuhrazené"_s, u"Stav"_s};

// The client sends a date as year, day and month joined by its date separator ("2025/31/12").
std::optional<QDate> ParseFormDate(const QString& text)
{
    static const QRegularExpression pattern(u"^(\\d{4})\\D(\\d{1,2})\\D(\\d{1,2})$"_s);
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Captures 1, 3 and 2 give year, month and day, so "2025/31/12" is 31 December 2025; an
    // impossible date such as "2025/30/02" gives nullopt.
    const QDate date(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Strings, integers and booleans become text; any other value, such as a float, null or array,
// becomes an empty string.
QString ScalarText(const nlohmann::ordered_json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<long long>());
    if (value.is_boolean())
        return value.get<bool>() ? u"1"_s : u"0"_s;
    return {};
}

} // namespace

std::string InvoiceSearchForm(const QString& method)
{
    TTarvikResultEditor editor;
    TTarvikEditor& e = *editor.Result;
    e.Caption = u"Hledání faktur vydaných"_s;
    auto customer = DemoAnswers::EditorItem(0, 0, Labels[0]);
    customer->TextMaxLength = 50;
    auto from = DemoAnswers::EditorItem(1, 2, Labels[1]);
    auto to = DemoAnswers::EditorItem(2, 2, Labels[2]);
    auto unpaid = DemoAnswers::EditorItem(3, 3, Labels[3]);
    auto state = DemoAnswers::EditorItem(4, 9, Labels[4]);
    state->Condition = StateChoices;
    e.Items = {customer, from, to, unpaid, state};
    auto search = std::make_shared<TEditorButton>();
    search->Caption = u"Hledat"_s;
    search->Default = true;
    search->ModalResult = 1;
    search->OnClick = u"GetBrowseSpecial"_s;
    auto cancel = std::make_shared<TEditorButton>();
    cancel->Caption = u"Zrušit"_s;
    cancel->ModalResult = 2;
    cancel->OnClick = u"RunExternalAction"_s;
    e.Buttons = {search, cancel};
    return DemoAnswers::Write(editor, method);
}

std::optional<QString> ApplyInvoiceSearch(const ResultTable& invoices, const nlohmann::ordered_json& values,
                                          std::vector<int>& rows)
{
    // The array must have exactly one value per label, five in all.
    if (!values.is_array() || values.size() != std::size_t(Labels.size()))
        return u"Formulář hledání faktur očekává %1 hodnot."_s.arg(Labels.size());
    if (!values[0].is_string())
        return u"Pole „%1“ musí být text."_s.arg(Labels[0]);
    // The customer text is compared through DemoNames::SearchKey on both sides, as a substring; an
    // empty text keeps every customer.
    const QString customer = DemoNames::SearchKey(ScalarText(values[0]).trimmed());
    std::optional<QDate> bounds[2];
    for (int i = 0; i < 2; ++i) {
        const auto& v = values[std::size_t(1 + i)];
        // A null date leaves that bound open; a number or any other non-string value is an error
        // showing its JSON dump.
        if (v.is_null())
            continue;
        const QString text = ScalarText(v);
        bounds[i] = v.is_string() ? ParseFormDate(text) : std::nullopt;
        if (!bounds[i])
            return u"Nesprávné datum „%1“ v poli „%2“."_s.arg(v.is_string() ? text : QString::fromStdString(v.dump()),
                                                              Labels[1 + i]);
    }
    // The unpaid flag accepts "0" or "1", the integers 0 and 1, or a boolean, which ScalarText
    // turns into the same texts.
    const QString unpaidText = ScalarText(values[3]);
    if (unpaidText != u"0"_s && unpaidText != u"1"_s)
        return u"Nesprávná hodnota „%1“ v poli „%2“ (0 nebo 1)."_s.arg(unpaidText, Labels[3]);
    const QString state = ScalarText(values[4]);
    static const QStringList states = {u"*"_s, u"V"_s, u"O"_s, u"U"_s, u"S"_s, u"X"_s, u"99999"_s};
    if (!states.contains(state))
        return u"Neznámý stav „%1“ v poli „%2“."_s.arg(state, Labels[4]);

    const int customerField = invoices.FieldByName(u"Odberatel");
    const int issuedField = invoices.FieldByName(u"DatumVystaveni");
    const int paidField = invoices.FieldByName(u"Uhrazeno");
    const int stateField = invoices.FieldByName(u"Stav");
    // "99999" is treated like "*" and keeps every state.
    const bool anyState = state == u"*"_s || state == u"99999"_s;
    std::erase_if(rows, [&](int row) {
        if (!customer.isEmpty() && !DemoNames::SearchKey(invoices.PlainText(row, customerField)).contains(customer))
            return true;
        const FieldValue& issued = invoices.value(row, issuedField);
        // A row whose issue date is not a TDateTime gets an invalid QDate for the bound checks.
        const QDate day = std::holds_alternative<TDateTime>(issued) ? std::get<TDateTime>(issued).date() : QDate();
        if ((bounds[0] && day < *bounds[0]) || (bounds[1] && day > *bounds[1]))
            return true;
        // Paid rows show their flag as the text "True" and are dropped only when the unpaid flag
        // is 1.
        if (unpaidText == u"1"_s && invoices.PlainText(row, paidField) == u"True"_s)
            return true;
        return !anyState && invoices.PlainText(row, stateField) != state;
    });
    return std::nullopt;
}

std::optional<QString> ApplyPickedOrganization(const DemoErpData& data, const ResultTable& table,
                                               const nlohmann::ordered_json& pickedRow, std::vector<int>& rows,
                                               QString& caption)
{
    const nlohmann::ordered_json* row = nullptr;
    // The picked row may be an object or an array whose first element is an object.
    if (pickedRow.is_array() && !pickedRow.empty() && pickedRow[0].is_object())
        row = &pickedRow[0];
    else if (pickedRow.is_object())
        row = &pickedRow;
    if (!row || !row->contains("ID"))
        return u"Vybraný řádek neobsahuje ID organizace."_s;
    bool ok = false;
    // The ID may arrive as a string or an integer; text that is not a number leaves ok false, so
    // the search is skipped and the error is returned.
    const qint64 id = ScalarText((*row)["ID"]).toLongLong(&ok);
    const DemoBrowse* organizations = data.browse(u"1"_s);
    const ResultTable& orgs = *organizations->table;
    const int orgKey = orgs.FieldByName(u"ID");
    int orgRow = -1;
    for (int r = 0; ok && r < orgs.RecordCount(); ++r) {
        if (std::get<qint64>(orgs.value(r, orgKey)) == id) {
            orgRow = r;
            break;
        }
    }
    if (orgRow < 0)
        return u"Organizace s ID „%1“ neexistuje."_s.arg(ScalarText((*row)["ID"]));
    caption = orgs.PlainText(orgRow, orgs.FieldByName(u"Nazev"));
    const int link = table.FieldByName(u"IDOrganizace");
    std::erase_if(rows, [&](int r) {
        const FieldValue& v = table.value(r, link);
        // Rows whose organisation link is not an integer are removed as well.
        return !std::holds_alternative<qint64>(v) || std::get<qint64>(v) != id;
    });
    return std::nullopt;
}

} // namespace DemoSpecialFilters
