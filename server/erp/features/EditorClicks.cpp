/*
 * Answers a click on a button of a server-side editor form that an action opened earlier.
 * AnswerEditorClick maps the method to its form and requires the session's pending entry to show
 * that very form as open. It then takes the browse and selected keys the action stored there,
 * clears the entry, parses the submitted values and dispatches to one handler per button. The
 * handlers read values by item position, so they depend on the item order the forms in
 * EditorForms.cpp define; each answers an error, a dataset or a browse, and some write changes
 * into the session's records.
 */
#include "erp/features/EditorClicks.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/ActionAnswers.h"
#include "erp/features/ActionCatalog.h"
#include "erp/features/ActionResults.h"
#include "erp/features/EditorForms.h"
#include "erp/features/EditorValues.h"
#include "erp/features/FeatureTables.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

// What the action that opened the form left in the session.
struct OpenForm
{
    QString browseName;
    // The keys in the order the action stored them.
    std::vector<qint64> ids;
};

// Same d.M.yyyy layout as the forms' default dates; an absent date gives an empty string.
QString DateText(const std::optional<QDate>& date)
{
    return date ? date->toString(u"d.M.yyyy"_s) : QString();
}

// Renders one submitted value for a summary table by item type, as this switch reads it: 2 as a
// date, 3 as yes/no from "1", 6 by whether any image data came, 8 as date plus time, 9 as the text
// of the chosen key in the item's Condition list, others as raw text.
QString ValueText(const TEditorItemUserParameters& item, const EditorValue& value)
{
    if (!value.present)
        return u"(nezadáno)"_s;
    if (value.isNull)
        return u"(prázdné)"_s;
    switch (item.ItemType) {
    case 2: return DateText(value.date);
    case 3: return value.text == u"1"_s ? u"Ano"_s : u"Ne"_s;
    case 6: return value.text.isEmpty() ? u"(bez obrázku)"_s : u"obrázek JPEG"_s;
    // trimmed drops the trailing space when no time was sent.
    case 8: return QString(DateText(value.date) + u" "_s + (value.time ? value.time->toString(u"H:mm"_s) : QString())).trimmed();
    case 9:
        for (const EditorChoice& choice : EditorChoices(item.Condition))
            if (choice.key == value.text)
                return choice.text;
        return u"(nevybráno)"_s;
    default: return value.text;
    }
}

// Lists every submitted item with its description and rendered value, indexing values.items in
// step with editor.Items. The third item's text, when not empty, is written to "Poznamka" of each
// selected record before answering.
std::string SaveDetails(DemoSession& session, const DemoErpData& data, const TTarvikEditor& editor,
                        const EditorValues& values, const OpenForm& form, const QString& method)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (std::size_t i = 0; i < editor.Items.size(); ++i)
        if (values.items[i].present)
            pairs.emplace_back(editor.Items[i]->Description, ValueText(*editor.Items[i], values.items[i]));
    const QString note = values.items[2].text;
    if (!note.isEmpty())
        for (const qint64 id : form.ids)
            session.ChangeRecord(data, form.browseName, id, u"Poznamka"_s, note);
    return DemoAnswers::DataSet(method, *PairsTable(pairs));
}

// The browse definition is copied so the new caption changes only this answer; the records come in
// the order of the stored keys, with all columns.
std::string BrowseOfRecords(const DemoSession& session, const DemoErpData& data, const OpenForm& form,
                            const QString& caption, const QString& method)
{
    const DemoBrowse* browse = data.browse(form.browseName);
    const auto table = session.table(data, form.browseName);
    if (browse == nullptr || !table)
        return DemoAnswers::Error(method, u"Přehled „%1“ neexistuje."_s.arg(form.browseName));
    DemoBrowse shown = *browse;
    shown.caption = caption;
    return DemoAnswers::BrowseOf(method, shown, RecordsOf(*table, form.ids, {}));
}

// Item 0 is the decision and item 1 the reason; a reason key must begin with the decision key, so
// decision "Z" accepts reason "Z2" but not "S1".
std::string ConfirmApproval(DemoSession& session, const DemoErpData& data, const EditorValues& values,
                            const OpenForm& form, const QString& method)
{
    const QString status = values.items[0].text;
    const QString reason = values.items[1].text;
    if (status == u"99999"_s)
        return DemoAnswers::Error(method, u"Není vybráno rozhodnutí."_s);
    if (reason == u"99999"_s || !reason.startsWith(status))
        return DemoAnswers::Error(method, u"Důvod „%1“ nepatří k rozhodnutí „%2“."_s.arg(reason, status));
    // A document sent back for completion waits for approval again.
    const QString state = status == u"V"_s ? u"K"_s : status;
    // The note starts as the first reason's text and is replaced by the chosen reason's text; a
    // comment is appended, so Z2 with comment "viz příloha" gives "Duplicitní doklad: viz
    // příloha".
    QString note = EditorChoices(EditorOf(EditorForm::Approval)->Items[1]->Condition).front().text;
    for (const EditorChoice& choice : EditorChoices(EditorOf(EditorForm::Approval)->Items[1]->Condition))
        if (choice.key == reason)
            note = choice.text;
    if (!values.items[2].text.isEmpty())
        note += u": "_s + values.items[2].text;
    // Both fields are changed per record, and the first record that refuses either change stops
    // the loop with an error.
    for (const qint64 id : form.ids)
        if (!session.ChangeRecord(data, form.browseName, id, u"Stav"_s, state)
            || !session.ChangeRecord(data, form.browseName, id, u"Poznamka"_s, note))
            return DemoAnswers::Error(method, u"Doklad %1 nelze změnit."_s.arg(id));
    return DemoAnswers::DataSet(method, *EmptyResultTable());
}

// Item 0 is required and may not lie before the demo reference date; item 1, when sent, must lie
// in 0..1 inclusive; item 2 is the reason choice.
std::string ChangeDueDate(DemoSession& session, const DemoErpData& data, const EditorValues& values,
                          const OpenForm& form, const QString& method)
{
    const EditorValue& date = values.items[0];
    if (date.isNull || !date.date)
        return DemoAnswers::Error(method, u"Pole „Nové datum splatnosti“ je povinné."_s);
    if (*date.date < DemoErpData::referenceDate())
        return DemoAnswers::Error(method, u"Datum splatnosti %1 je v minulosti."_s.arg(DateText(date.date)));
    const EditorValue& interest = values.items[1];
    if (interest.present && (interest.number < 0 || interest.number > 1))
        return DemoAnswers::Error(method, u"Úrok z prodlení „%1“ musí být mezi 0 a 1 % denně."_s.arg(interest.text));
    if (values.items[2].text == u"99999"_s)
        return DemoAnswers::Error(method, u"Není vybrán důvod změny."_s);
    for (const qint64 id : form.ids)
        if (!session.ChangeRecord(data, form.browseName, id, u"DatumSplatnosti"_s, TDateTime::fromQDate(*date.date)))
            return DemoAnswers::Error(method, u"Fakturu %1 nelze změnit."_s.arg(id));
    // Answers the changed invoices as a browse, so the client shows their new due dates.
    return BrowseOfRecords(session, data, form, u"Faktury s novou splatností"_s, method);
}

// Nothing is stored: the answer is a one-row browse built from the values, with a fixed key and
// the same browse name as ActionBrowses::Activities.
std::string PlanMeeting(const EditorValues& values, const QString& method)
{
    const EditorValue& start = values.items[0];
    const EditorValue& end = values.items[1];
    if (start.isNull || !start.date || !start.time)
        return DemoAnswers::Error(method, u"Začátek schůzky potřebuje datum i čas."_s);
    if (end.isNull || !end.date || !end.time)
        return DemoAnswers::Error(method, u"Konec schůzky potřebuje datum i čas."_s);
    const QDateTime from(*start.date, *start.time);
    const QDateTime to(*end.date, *end.time);
    // The end must be strictly later, so 9:00 to 9:00 on the same day is refused.
    if (to <= from)
        return DemoAnswers::Error(method, u"Konec %1 není po začátku %2."_s.arg(
            to.toString(u"d.M.yyyy H:mm"_s), from.toString(u"d.M.yyyy H:mm"_s)));
    // A subject of only spaces counts as empty.
    if (values.items[2].text.trimmed().isEmpty())
        return DemoAnswers::Error(method, u"Schůzka potřebuje předmět."_s);
    auto table = std::make_shared<ResultTable>(std::vector<ResultField>{
        Column(u"ID"_s, TFieldType::ftInteger, u"ID"_s, 6, faHiddenCol),
        Column(u"Predmet"_s, TFieldType::ftString, u"Předmět"_s, 34),
        Column(u"Zacatek"_s, TFieldType::ftDateTime, u"Začátek"_s, 16),
        Column(u"Konec"_s, TFieldType::ftDateTime, u"Konec"_s, 16)});
    AppendRow(*table, {qint64(990001), values.items[2].text, TDateTime::fromQDateTime(from),
                       TDateTime::fromQDateTime(to)});
    DemoBrowse browse;
    browse.name = u"221"_s;
    browse.caption = u"Naplánované schůzky"_s;
    browse.mainTable = u"Aktivity"_s;
    return DemoAnswers::BrowseOf(method, browse, table);
}

// Checks the request and echoes it back as pairs; nothing is stored in the session.
std::string RequestAbsence(const EditorValues& values, const QString& method)
{
    const EditorValue& kind = values.items[0];
    const EditorValue& from = values.items[1];
    const EditorValue& to = values.items[2];
    if (kind.text == u"99999"_s)
        return DemoAnswers::Error(method, u"Není vybrán druh nepřítomnosti."_s);
    if (from.isNull || to.isNull)
        return DemoAnswers::Error(method, u"Nepřítomnost potřebuje datum od i do."_s);
    if (*to.date < *from.date)
        return DemoAnswers::Error(method, u"Datum do %1 je před datem od %2."_s.arg(DateText(to.date), DateText(from.date)));
    // The day count includes both ends: from 7 to 11 days after the reference date gives 5.
    return DemoAnswers::DataSet(method, *PairsTable({
        {u"Druh"_s, ValueText(*EditorOf(EditorForm::Absence)->Items[0], kind)},
        {u"Od"_s, DateText(from.date)},
        {u"Do"_s, DateText(to.date)},
        {u"Pracovních dní"_s, QString::number(from.date->daysTo(*to.date) + 1)},
        {u"Stav"_s, u"Odesláno ke schválení"_s}}));
}

} // namespace

std::optional<std::string> AnswerEditorClick(DemoSession& session, const DemoErpData& data,
                                             const DemoRequest& request)
{
    // formKind and button are filled only when some button names this method; otherwise it is no
    // editor click and nullopt lets the caller try other answers.
    EditorForm formKind{};
    const TEditorButton* button = nullptr;
    if (!FindEditorButton(request.method, formKind, button))
        return std::nullopt;
    const QString& method = request.method;
    const QString formName = EditorFormName(formKind);
    // The pending entry must be an open editor whose key is this form's enum value as a number; a
    // click for another form, or one after the form was already answered, is refused.
    if (!session.pending || session.pending->method != OpenEditorMethod
        || session.pending->key != QString::number(int(formKind)))
        return DemoAnswers::Error(method, u"Formulář „%1“ není otevřen; spusťte akci znovu."_s.arg(formName));
    OpenForm form;
    const auto& context = session.pending->context;
    form.browseName = QString::fromStdString(context.value("BrowseName", std::string()));
    // SelectedRows defaults to an empty array, so a form opened without a selection gets no keys.
    for (const auto& id : context.value("SelectedRows", nlohmann::ordered_json::array()))
        form.ids.push_back(id.get<qint64>());
    // The form closes with its answer, whatever that is; the client leaves the editor in either case.
    session.pending.reset();

    const auto editor = EditorOf(formKind);
    const EditorValues values = ReadEditorValues(*editor, request.responseData);
    // A value that fails parsing is answered with the error it produced; the handlers below only
    // see parsed values.
    if (!values.error.isEmpty())
        return DemoAnswers::Error(method, values.error);

    // Dispatch by method name; each name below belongs to one button's OnClick.
    if (method == EditorMethods::SaveDetails)
        return SaveDetails(session, data, *editor, values, form, method);
    if (method == EditorMethods::ShowDetails)
        return BrowseOfRecords(session, data, form, u"Vybrané organizace"_s, method);
    if (method == EditorMethods::ConfirmApproval)
        return ConfirmApproval(session, data, values, form, method);
    if (method == EditorMethods::ChangeDueDate)
        return ChangeDueDate(session, data, values, form, method);
    if (method == EditorMethods::PlanMeeting)
        return PlanMeeting(values, method);
    if (method == EditorMethods::RequestAbsence)
        return RequestAbsence(values, method);
    // The buttons the client does not offer (cancel): nothing is changed.
    return DemoAnswers::DataSet(method, *EmptyResultTable());
}

} // namespace DemoFeatures
