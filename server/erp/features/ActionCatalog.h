#pragma once

#include "erp/features/EditorForms.h"

#include <QString>

#include <vector>

// The server actions of the demo browses ("GetBrowseActions") and what each one answers ("RunExternalAction").
namespace DemoFeatures {

enum class ActionOutcome {
    Editor,       // a parameter form (`form`)
    Dialog,       // a message; the repeated request acknowledges it
    MarkVerified, // changes the selected records and answers an empty dataset, so a refresh shows the change
    DataSet,      // a dataset with records
    LinkedBrowse, // a browse of records that belong to the selected ones
    Relogin,      // a browse with result type trtRelogin: the session ends
    Approve,      // approves the selected records (state "S") and answers an empty dataset, as MarkVerified does
};

struct DemoAction
{
    QString id;          // "ActionNameID", sent back as "ActionID"
    QString description; // "Description"
    int paramHe = 0;     // "ParamHe": above 0, the action works on the selected records
    QString actionType;  // "ActionType"
    ActionOutcome outcome = ActionOutcome::DataSet;
    EditorForm form = EditorForm::OrganisationDetails; // for ActionOutcome::Editor
};

// The actions of a browse, in menu order; empty for a browse without actions.
[[nodiscard]] const std::vector<DemoAction>& ActionsOf(const QString& browseName);
[[nodiscard]] const DemoAction* FindAction(const QString& browseName, const QString& actionId);

// Browse names of the agendas the actions belong to.
namespace ActionBrowses {
inline const QString Organisations = QStringLiteral("1");
inline const QString Contacts = QStringLiteral("115");
inline const QString Activities = QStringLiteral("221");
inline const QString IssuedInvoices = QStringLiteral("29");
inline const QString DocumentApproval = QStringLiteral("tvw_SDDokladyKeSchvaleniMoje");
inline const QString MyAbsences = QStringLiteral("tvw_VeskNepritomnostiMoje");
inline const QString AbsenceApproval = QStringLiteral("tvw_VeskNepritomnostiSchval");
} // namespace ActionBrowses

} // namespace DemoFeatures
