/*
 * Holds the fixed table of server actions each demo browse offers and looks actions up in it.
 * MakeCatalog fills a hash from browse name to that browse's actions in menu order, Catalog builds
 * it once on first use, and ActionsOf and FindAction only read it. Nothing changes the catalog
 * afterwards, so the references and pointers they return stay valid for the rest of the run.
 */
#include "erp/features/ActionCatalog.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

// Shared "ActionType" text of the actions run as external procedures; the other actions give their
// own type inline.
const QString ExternalProcedure = u"ExternalProcedure"_s;

// Each entry gives id, description, ParamHe, action type, outcome and, only for Editor outcomes,
// the form to open; entries without a form keep the struct's default form, which only Editor
// outcomes read.
QHash<QString, std::vector<DemoAction>> MakeCatalog()
{
    using enum ActionOutcome;
    QHash<QString, std::vector<DemoAction>> catalog;
    catalog.insert(ActionBrowses::Organisations,
                   {{u"ORG_UDAJE"_s, u"Upravit údaje organizace"_s, 1, ExternalProcedure, Editor,
                     EditorForm::OrganisationDetails},
                    {u"ORG_OVERIT"_s, u"Ověřit v obchodním rejstříku"_s, 1, ExternalProcedure, MarkVerified},
                    {u"ORG_KONTAKTY"_s, u"Kontaktní osoby organizace"_s, 1, u"Browse"_s, LinkedBrowse},
                    {u"ORG_STATISTIKA"_s, u"Statistika organizací podle kategorie"_s, 0, u"Report"_s, DataSet}});
    catalog.insert(ActionBrowses::Contacts,
                   {{u"KON_VIZITKA"_s, u"Odeslat vizitku e-mailem"_s, 1, u"Mail"_s, Dialog},
                    {u"KON_RELOGIN"_s, u"Přihlásit se znovu"_s, 0, u"System"_s, Relogin}});
    catalog.insert(ActionBrowses::Activities,
                   {{u"AKT_SCHUZKA"_s, u"Naplánovat schůzku"_s, 0, ExternalProcedure, Editor, EditorForm::Meeting}});
    catalog.insert(ActionBrowses::IssuedInvoices,
                   {{u"FV_SPLATNOST"_s, u"Změnit splatnost"_s, 1, u"Procedure"_s, Editor, EditorForm::DueDate},
                    {u"FV_UPOMINKA"_s, u"Odeslat upomínku"_s, 1, ExternalProcedure, Dialog},
                    {u"FV_SOUHRN"_s, u"Souhrn vybraných faktur"_s, 1, u"Report"_s, DataSet}});
    catalog.insert(ActionBrowses::DocumentApproval,
                   {{u"SD_SCHVALIT"_s, u"Schválit nebo zamítnout"_s, 1, ExternalProcedure, Editor,
                     EditorForm::Approval}});
    catalog.insert(ActionBrowses::MyAbsences,
                   {{u"NEP_NOVA"_s, u"Zadat nepřítomnost"_s, 0, ExternalProcedure, Editor, EditorForm::Absence}});
    catalog.insert(ActionBrowses::AbsenceApproval,
                   {{u"NEP_SCHVALIT"_s, u"Schválit nepřítomnost"_s, 1, ExternalProcedure, Approve}});
    return catalog;
}

// The function-local static builds the catalog once, on the first call, and every later call
// returns the same object.
const QHash<QString, std::vector<DemoAction>>& Catalog()
{
    static const QHash<QString, std::vector<DemoAction>> catalog = MakeCatalog();
    return catalog;
}

} // namespace

// An unknown browse gets a reference to a static empty vector rather than to a temporary, so the
// returned reference never dangles and callers can always iterate it.
const std::vector<DemoAction>& ActionsOf(const QString& browseName)
{
    static const std::vector<DemoAction> none;
    const auto found = Catalog().constFind(browseName);
    return found == Catalog().constEnd() ? none : *found;
}

// Linear search in menu order; nullptr when the browse is unknown or has no action with this id.
// The pointer points into the static catalog.
const DemoAction* FindAction(const QString& browseName, const QString& actionId)
{
    for (const DemoAction& action : ActionsOf(browseName))
        if (action.id == actionId)
            return &action;
    return nullptr;
}

} // namespace DemoFeatures
