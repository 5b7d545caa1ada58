/*
 * Defines the demo's parameter forms and finds the form a clicked button belongs to. Each builder
 * fills a TTarvikEditor with items and buttons. Forms builds all five once, on first use, and
 * EditorOf hands out shared read-only copies indexed by the EditorForm value. EditorClicks.cpp
 * reads each form's items by position, and FindEditorButton matches clicks against the OnClick
 * names of the buttons.
 */
#include "erp/features/EditorForms.h"

#include "erp/DemoAnswers.h"
#include "erp/DemoErpData.h"

#include <array>

using namespace Qt::StringLiterals;

namespace DemoFeatures {
namespace {

using Item = TEditorItemUserParameters;

// Item numbers are the 1-based positions given by the callers; the caption text repeats the
// description.
std::shared_ptr<Item> MakeItem(int type, const QString& description, int number)
{
    auto item = DemoAnswers::EditorItem(number, type, description);
    item->CaptionTxt = description;
    return item;
}

// Caption and CaptionTxt get the same text; only buttons with a non-empty OnClick can be found by
// FindEditorButton.
std::shared_ptr<TEditorButton> MakeButton(const QString& caption, int modalResult, const QString& onClick,
                                          bool isDefault = false)
{
    auto button = std::make_shared<TEditorButton>();
    button->Caption = caption;
    button->CaptionTxt = caption;
    button->ModalResult = modalResult;
    button->OnClick = onClick;
    button->Default = isDefault;
    return button;
}

// A date of the demo data as the client's date edits read "Value": d.m.yyyy.
QString DemoDate(int daysFromReference)
{
    // Example: DemoDate(14) is the reference date plus fourteen days, written day.month.year
    // without leading zeros.
    return DemoErpData::referenceDate().addDays(daysFromReference).toString(u"d.M.yyyy"_s);
}

TTarvikEditor OrganisationDetails()
{
    TTarvikEditor editor;
    editor.Caption = u"Údaje organizace"_s;
    auto& items = editor.Items;
    // Numbers follow push order, so each item's number equals its 1-based position in the form.
    auto text = [&](const QString& description, int maxLength, const QString& defaultText) {
        auto item = MakeItem(0, description, int(items.size()) + 1);
        item->TextMaxLength = maxLength;
        item->DefaultText = defaultText;
        items.push_back(item);
    };
    // The third text item (index 2) is the note that SaveDetails copies into "Poznamka" of the
    // selected records.
    text(u"Zkrácený název (nejvýše 50 znaků)"_s, 50, u"Tarvik Demo"_s);
    text(u"Popis pro katalog (nejvýše 51 znaků)"_s, 51, QString());
    text(u"Poznámka bez omezení délky"_s, 0, u"Ověřit kontaktní údaje."_s);
    text(u"Interní text"_s, -1, QString());
    auto discount = MakeItem(1, u"Sleva v %"_s, int(items.size()) + 1);
    discount->DefaultNumber = 2.5;
    discount->TextMaxLength = 10;
    items.push_back(discount);
    auto contractDate = MakeItem(2, u"Datum smlouvy"_s, int(items.size()) + 1);
    // Date items take their default as text in "Value"; this one adds a midnight time to the date.
    contractDate->Value = DemoDate(-30) + u" 0:00:00"_s;
    items.push_back(contractDate);
    items.push_back(MakeItem(3, u"Posílat faktury e-mailem"_s, int(items.size()) + 1));
    items.push_back(MakeItem(4, u"Středisko (číselník)"_s, int(items.size()) + 1));
    items.push_back(MakeItem(5, u"Definovaný přehled obratu"_s, int(items.size()) + 1));
    items.push_back(MakeItem(6, u"Fotografie sídla"_s, int(items.size()) + 1));
    auto note = MakeItem(7, u"Upozornění"_s, int(items.size()) + 1);
    note->Condition = u"Změny se zapíší do historie organizace a uvidí je všichni uživatelé."_s;
    items.push_back(note);
    auto visit = MakeItem(8, u"Příští návštěva"_s, int(items.size()) + 1);
    visit->Value = DemoDate(3) + u" 14:30"_s;
    items.push_back(visit);
    auto priority = MakeItem(9, u"Priorita"_s, int(items.size()) + 1);
    // Choice lists are key=text lines separated by newlines; ValueText and ConfirmApproval look
    // the chosen key up in such a list.
    priority->Condition = u"N=Nízká\nS=Střední\nV=Vysoká"_s;
    items.push_back(priority);
    items.push_back(MakeItem(12, u"Elektronický podpis"_s, int(items.size()) + 1));

    // Uložit and Přehled share a modal result and differ only in the method they name.
    editor.Buttons = {MakeButton(u"Uložit"_s, 1, EditorMethods::SaveDetails, true),
                      MakeButton(u"Přehled"_s, 1, EditorMethods::ShowDetails),
                      MakeButton(u"Storno"_s, 2, EditorMethods::CancelDetails)};
    return editor;
}

// ConfirmApproval reads decision, reason and comment as items 0, 1 and 2, so this order must hold.
TTarvikEditor Approval()
{
    TTarvikEditor editor;
    editor.Caption = u"Schválení dokladu"_s;
    auto status = MakeItem(9, u"Rozhodnutí"_s, 1);
    status->Condition = u"S=Schválit\nZ=Zamítnout\nV=Vrátit k doplnění"_s;
    auto reason = MakeItem(9, u"Důvod"_s, 2);
    // Each reason key begins with the key of the decision it belongs to, which ConfirmApproval
    // checks.
    reason->Condition = u"S1=Bez připomínek\nS2=Schváleno s výhradou\nZ1=Chybná částka\nZ2=Duplicitní doklad\n"
                        u"Z3=Chybí objednávka\nV1=Chybí příloha\nV2=Nejasný účel platby"_s;
    auto comment = MakeItem(0, u"Komentář"_s, 3);
    comment->TextMaxLength = 200;
    editor.Items = {status, reason, comment};
    editor.Buttons = {MakeButton(u"Potvrdit"_s, 1, EditorMethods::ConfirmApproval, true),
                      MakeButton(u"Zpět"_s, 2, EditorMethods::CancelApproval)};
    return editor;
}

// ChangeDueDate reads date, interest and reason as items 0 to 2; the notice item is not read.
TTarvikEditor DueDate()
{
    TTarvikEditor editor;
    editor.Caption = u"Změna splatnosti"_s;
    auto date = MakeItem(2, u"Nové datum splatnosti"_s, 1);
    date->Value = DemoDate(14);
    auto interest = MakeItem(1, u"Úrok z prodlení (% denně)"_s, 2);
    interest->DefaultNumber = 0.05;
    interest->TextMaxLength = 8;
    auto reason = MakeItem(9, u"Důvod změny"_s, 3);
    reason->Condition = u"D=Dohoda s odběratelem\nR=Reklamace\nO=Oprava chyby"_s;
    auto note = MakeItem(7, u"Upozornění"_s, 4);
    note->Condition = u"Nové datum splatnosti dostanou všechny vybrané faktury."_s;
    editor.Items = {date, interest, reason, note};
    // Storno has an empty OnClick, so FindEditorButton never matches it.
    editor.Buttons = {MakeButton(u"Změnit"_s, 1, EditorMethods::ChangeDueDate, true),
                      MakeButton(u"Storno"_s, 2, QString())};
    return editor;
}

// PlanMeeting reads start, end and subject as items 0 to 2; the type and the reminder are not
// read.
TTarvikEditor Meeting()
{
    TTarvikEditor editor;
    editor.Caption = u"Nová schůzka"_s;
    auto start = MakeItem(8, u"Začátek"_s, 1);
    start->Value = DemoDate(1) + u" 9:00"_s;
    auto end = MakeItem(8, u"Konec"_s, 2);
    end->Value = DemoDate(1) + u" 10:30"_s;
    auto subject = MakeItem(0, u"Předmět"_s, 3);
    subject->TextMaxLength = 50;
    subject->DefaultText = u"Obchodní jednání"_s;
    auto kind = MakeItem(9, u"Typ"_s, 4);
    kind->Condition = u"S=Schůzka\nT=Telefonát\nE=E-mail\nO=Ostatní"_s;
    editor.Items = {start, end, subject, kind, MakeItem(3, u"Připomenout den předem"_s, 5)};
    editor.Buttons = {MakeButton(u"Naplánovat"_s, 1, EditorMethods::PlanMeeting, true),
                      MakeButton(u"Zavřít"_s, 8, QString())};
    return editor;
}

// RequestAbsence reads kind, from and to as items 0 to 2; the note is not read.
TTarvikEditor Absence()
{
    TTarvikEditor editor;
    editor.Caption = u"Nová nepřítomnost"_s;
    auto kind = MakeItem(9, u"Druh"_s, 1);
    kind->Condition = u"D=Dovolená\nN=Nemoc\nL=Lékař\nS=Služební cesta"_s;
    auto from = MakeItem(2, u"Od"_s, 2);
    from->Value = DemoDate(7);
    auto to = MakeItem(2, u"Do"_s, 3);
    to->Value = DemoDate(11);
    auto note = MakeItem(0, u"Poznámka"_s, 4);
    note->TextMaxLength = -1;
    editor.Items = {kind, from, to, note};
    editor.Buttons = {MakeButton(u"Odeslat ke schválení"_s, 1, EditorMethods::RequestAbsence, true)};
    return editor;
}

// The search order of FindEditorButton; its size also sizes the array Forms returns.
constexpr std::array AllForms = {EditorForm::OrganisationDetails, EditorForm::Approval, EditorForm::DueDate,
                                 EditorForm::Meeting, EditorForm::Absence};

// Built once by the function-local static; EditorOf indexes this array with the EditorForm value,
// so entry i must be the form whose enum value is i.
const std::array<std::shared_ptr<const TTarvikEditor>, AllForms.size()>& Forms()
{
    static const std::array<std::shared_ptr<const TTarvikEditor>, AllForms.size()> forms = {
        std::make_shared<const TTarvikEditor>(OrganisationDetails()),
        std::make_shared<const TTarvikEditor>(Approval()),
        std::make_shared<const TTarvikEditor>(DueDate()),
        std::make_shared<const TTarvikEditor>(Meeting()),
        std::make_shared<const TTarvikEditor>(Absence())};
    return forms;
}

} // namespace

std::shared_ptr<const TTarvikEditor> EditorOf(EditorForm form)
{
    return Forms()[std::size_t(form)];
}

// The first match in AllForms order wins; form and button stay untouched when nothing matches. The
// button pointer points into a form that lives for the whole run.
bool FindEditorButton(const QString& method, EditorForm& form, const TEditorButton*& button)
{
    for (const EditorForm candidate : AllForms)
        for (const auto& b : EditorOf(candidate)->Buttons)
            if (!b->OnClick.isEmpty() && b->OnClick == method) {
                form = candidate;
                button = b.get();
                return true;
            }
    return false;
}

// The form's caption doubles as its name in error messages.
QString EditorFormName(EditorForm form)
{
    return EditorOf(form)->Caption;
}

} // namespace DemoFeatures
