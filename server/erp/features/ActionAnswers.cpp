/*
 * Answers the requests that list a browse's actions and that run one, always working on the browse
 * the session opened last. AnswerRunAction checks the action and the selected record IDs, then
 * hands the request to a helper chosen by the action's outcome. Depending on that outcome, the
 * helper opens an editor, shows a dialog, changes records, returns a data set, shows linked
 * contacts or asks for a new sign-in. Editors and dialogs store a pending question in the session.
 * AnswerRunAction clears that question when a request arrives with no action and no picked row
 * while an editor is pending, or when the same request is sent again.
 */
#include "erp/features/ActionAnswers.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"
#include "erp/DemoSession.h"
#include "erp/features/ActionCatalog.h"
#include "erp/features/ActionResults.h"
#include "erp/features/FeatureTables.h"
#include "erp/features/RequestValues.h"

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

nlohmann::ordered_json IdsJson(const std::vector<qint64>& ids)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const qint64 id : ids)
        array.push_back(id);
    return array;
}

std::string OpenEditor(DemoSession& session, const DemoAction& action, const QString& browseName,
                       const std::vector<qint64>& ids, const QString& method)
{
    // The pending question holds the editor method, the form number as its key, and the action,
    // browse and selected IDs as context.
    session.pending = DemoPendingQuestion{
        OpenEditorMethod, QString::number(int(action.form)),
        nlohmann::ordered_json{{"ActionID", action.id.toStdString()},
                               {"BrowseName", browseName.toStdString()},
                               {"SelectedRows", IdsJson(ids)}}};
    TTarvikResultEditor result;
    *result.Result = *EditorOf(action.form);
    return DemoAnswers::Write(result, method);
}

std::string AskDialog(DemoSession& session, const DemoAction& action, const std::vector<qint64>& ids,
                      const DemoRequest& request)
{
    // Stores the request's own method, action ID and parameters, which are exactly what
    // AnswerRunAction compares to spot the repeated request.
    session.pending = DemoPendingQuestion{request.method, action.id, request.parameters};
    TTarvikResultDialog result;
    result.Result->Caption = action.description;
    // Any dialog action other than KON_VIZITKA gets the reminder text; both messages count the
    // selected IDs.
    result.Result->Msg = action.id == u"KON_VIZITKA"_s
        ? u"Vizitka byla odeslána %1 kontaktům."_s.arg(ids.size())
        : u"Upomínka k %1 fakturám byla zařazena k odeslání."_s.arg(ids.size());
    result.Result->IconIndex = 2;
    auto ok = std::make_shared<TTarvikButton>();
    ok->Caption = u"OK"_s;
    ok->CaptionTxt = u"OK"_s;
    ok->Default = true;
    ok->ModalResult = 1;
    result.Result->Buttons.push_back(ok);
    return DemoAnswers::Write(result, request.method);
}

std::string MarkVerified(DemoSession& session, const DemoErpData& data, const QString& browseName,
                         const std::vector<qint64>& ids, const QString& method)
{
    const QString note = u"Ověřeno v obchodním rejstříku %1."_s.arg(
        DemoErpData::referenceDate().toString(u"d.M.yyyy"_s));
    // Stops at the first record that cannot be changed, and records changed before it stay
    // changed.
    for (const qint64 id : ids)
        if (!session.ChangeRecord(data, browseName, id, u"Poznamka"_s, note))
            return DemoAnswers::Error(method, u"Záznam %1 nelze změnit."_s.arg(id));
    return DemoAnswers::DataSet(method, *EmptyResultTable());
}

std::string Approve(DemoSession& session, const DemoErpData& data, const QString& browseName,
                    const std::vector<qint64>& ids, const QString& method)
{
    const QString note = u"Schváleno %1."_s.arg(DemoErpData::referenceDate().toString(u"d.M.yyyy"_s));
    // The state is set before the note, so a failing note change leaves that record's state
    // already set.
    for (const qint64 id : ids)
        if (!session.ChangeRecord(data, browseName, id, u"Stav"_s, u"S"_s)
            || !session.ChangeRecord(data, browseName, id, u"Poznamka"_s, note))
            return DemoAnswers::Error(method, u"Záznam %1 nelze změnit."_s.arg(id));
    return DemoAnswers::DataSet(method, *EmptyResultTable());
}

std::string DataSetOf(const DemoSession& session, const DemoErpData& data, const DemoAction& action,
                      const QString& browseName, const std::vector<qint64>& ids, const QString& method)
{
    const auto table = session.table(data, browseName);
    if (!table)
        return DemoAnswers::Error(method, u"Přehled „%1“ neexistuje."_s.arg(browseName));
    // The statistics are computed over the whole table, and the selected IDs are not used.
    if (action.id == u"ORG_STATISTIKA"_s)
        return DemoAnswers::DataSet(method, *OrganisationStatistics(*table));
    // Otherwise the answer holds the selected records, limited to these columns.
    return DemoAnswers::DataSet(method, *RecordsOf(*table, ids, {u"Cislo"_s, u"Odberatel"_s, u"DatumSplatnosti"_s,
                                                                 u"Celkem"_s, u"Mena"_s, u"Stav"_s}));
}

std::string ContactsOf(const DemoSession& session, const DemoErpData& data, const DemoAction& action,
                       const std::vector<qint64>& ids, const QString& method)
{
    const DemoBrowse* contacts = data.browse(ActionBrowses::Contacts);
    const auto table = session.table(data, ActionBrowses::Contacts);
    if (contacts == nullptr || !table)
        return DemoAnswers::Error(method, u"Přehled kontaktů neexistuje."_s);
    // A copy of the contacts browse takes the action's description as its caption, leaving the
    // shared browse unchanged.
    DemoBrowse linked = *contacts;
    linked.caption = action.description;
    return DemoAnswers::BrowseOf(method, linked, RecordsWhere(*table, u"IDOrganizace"_s, ids));
}

} // namespace

std::string AnswerBrowseActions(const DemoSession& session, const DemoRequest& request)
{
    if (!session.lastBrowse)
        return DemoAnswers::Error(request.method, u"Není otevřen žádný přehled, k němuž by patřily akce."_s);
    ResultTable table({Column(u"ActionNameID"_s, TFieldType::ftString, u"Akce"_s, 20, faHiddenCol),
                       Column(u"Description"_s, TFieldType::ftString, u"Popis"_s, 40),
                       Column(u"ParamHe"_s, TFieldType::ftInteger, u"Na záznamy"_s, 4),
                       Column(u"ActionType"_s, TFieldType::ftString, u"Druh"_s, 20)});
    // One row per action of the last browse; ParamHe tells whether the action works on selected
    // records.
    for (const DemoAction& action : ActionsOf(session.lastBrowse->browseName))
        AppendRow(table, {action.id, action.description, qint64(action.paramHe), action.actionType});
    return DemoAnswers::DataSet(request.method, table);
}

std::string AnswerRunAction(DemoSession& session, const DemoErpData& data, const DemoRequest& request)
{
    const QString& method = request.method;
    const QString actionId = ParameterText(request.parameters, u"ActionID"_s);
    // An empty action ID is accepted only together with a picked row; otherwise the request only
    // closes an open editor.
    if (actionId.isEmpty() && !HasPickedRow(request.responseData)) {
        // Back on an editor: the form is closed without an answer.
        if (session.pending && session.pending->method == OpenEditorMethod)
            session.pending.reset();
        return DemoAnswers::Done(method);
    }
    // Only a request matching the stored method, key and parameters exactly counts as the
    // confirmation.
    if (session.pending && session.pending->method == method && session.pending->key == actionId
        && session.pending->context == request.parameters) {
        // The same request again right after a dialog: the client confirms it has shown the message.
        session.pending.reset();
        return DemoAnswers::Done(method);
    }
    if (!session.lastBrowse)
        return DemoAnswers::Error(method, u"Není otevřen žádný přehled, akci „%1“ nelze spustit."_s.arg(actionId));
    const QString browseName = session.lastBrowse->browseName;
    const DemoAction* action = FindAction(browseName, actionId);
    if (action == nullptr)
        return DemoAnswers::Error(method, u"Akce „%1“ u přehledu „%2“ neexistuje."_s.arg(actionId, browseName));

    QString error;
    // SelectedRowIds reports malformed selections through error, which is checked before ids is
    // used.
    const std::vector<qint64> ids = SelectedRowIds(request.parameters, error);
    if (!error.isEmpty())
        return DemoAnswers::Error(method, error);
    // A positive paramHe requires at least one ID, and zero or less requires none; for example,
    // paramHe 1 with no selection is an error.
    if (action->paramHe > 0 && ids.empty())
        return DemoAnswers::Error(method, u"Akce „%1“ potřebuje vybrané záznamy."_s.arg(action->description));
    if (action->paramHe <= 0 && !ids.empty())
        return DemoAnswers::Error(method, u"Akce „%1“ nepracuje s vybranými záznamy, přišlo jich %2."_s.arg(
            action->description).arg(ids.size()));
    // MissingRecord yields an ID that is not in the browse, if there is one.
    if (const auto missing = MissingRecord(session, data, browseName, ids))
        return DemoAnswers::Error(method, u"Záznam s ID %1 v přehledu „%2“ není."_s.arg(*missing).arg(browseName));

    switch (action->outcome) {
    case ActionOutcome::Editor: return OpenEditor(session, *action, browseName, ids, method);
    case ActionOutcome::Dialog: return AskDialog(session, *action, ids, request);
    case ActionOutcome::MarkVerified: return MarkVerified(session, data, browseName, ids, method);
    case ActionOutcome::DataSet: return DataSetOf(session, data, *action, browseName, ids, method);
    case ActionOutcome::LinkedBrowse: return ContactsOf(session, data, *action, ids, method);
    case ActionOutcome::Approve: return Approve(session, data, browseName, ids, method);
    case ActionOutcome::Relogin:
        // Marks the session to be ended and answers with a relogin.
        session.endRequested = true;
        return DemoAnswers::BrowseRelogin(method);
    }
    // Reached only when the outcome matches none of the cases above.
    return DemoAnswers::Error(method, u"Akce „%1“ nemá výsledek."_s.arg(actionId));
}

} // namespace DemoFeatures
