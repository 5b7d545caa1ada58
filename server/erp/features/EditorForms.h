#pragma once

#include "protocol/ResultPayloads.h"

#include <QString>

#include <memory>

// The parameter forms (editors) the demo actions send, and the server methods their buttons name.
namespace DemoFeatures {

enum class EditorForm {
    OrganisationDetails, // every item type the client knows, and one it does not
    Approval,            // document approval: a status list and a reason list keyed by the status
    DueDate,             // new due date of issued invoices
    Meeting,             // a new meeting (date-time items)
    Absence,             // a new absence (date items)
};

// The form as sent; built once, shared.
[[nodiscard]] std::shared_ptr<const TTarvikEditor> EditorOf(EditorForm form);
// The form whose button sends `method`, and that button; false when no form button names it.
[[nodiscard]] bool FindEditorButton(const QString& method, EditorForm& form, const TEditorButton*& button);
[[nodiscard]] QString EditorFormName(EditorForm form);

// The "OnClick" methods of the forms.
namespace EditorMethods {
inline const QString SaveDetails = QStringLiteral("DemoUlozitUdaje");
inline const QString ShowDetails = QStringLiteral("DemoPrehledUdaju");
inline const QString CancelDetails = QStringLiteral("DemoZrusitUdaje");
inline const QString ConfirmApproval = QStringLiteral("DemoPotvrditSchvaleni");
inline const QString CancelApproval = QStringLiteral("DemoZrusitSchvaleni");
inline const QString ChangeDueDate = QStringLiteral("DemoZmenitSplatnost");
inline const QString PlanMeeting = QStringLiteral("DemoNaplanovatSchuzku");
inline const QString RequestAbsence = QStringLiteral("DemoZadatNepritomnost");
} // namespace EditorMethods

} // namespace DemoFeatures
