/*
 * Builds the parameter editor from a server form and sends its values back. SetEditor makes one
 * TEditorRow per item by its type, links the choice lists and adds the confirming buttons. A
 * button calls ProceedEditor, which collects every row in order into one JSON array; DoEditor
 * sends it, or nothing for a cancel, through a request thread whose worker editorStep judges the
 * answer. editorAnswered then drops the form from the history and goes on to a browse, a linked
 * result or the end of the action; a failure restores MenuAction from BackupMenuAction for an
 * action's form.
 */
#include "actions/ActionSteps.h"
#include "actions/ActionsTexts.h"
#include "actions/EditorValues.h"
#include "actions/TAkce.h"
#include "actions/TEditorRow.h"
#include "actions/TEditorScreen.h"
#include "actions/TTALNPluginApproval.h"
#include "browse/BrowseScreens.h"
#include "browse/TBrowse.h"
#include "browse/TBrowseScreen.h"
#include "browse/TSelectScreen.h"
#include "browse/TTALNListViewBrowse.h"
#include "protocol/KorvexError.h"
#include "protocol/ResultTypes.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"
#include "session/TTALNAgendasType.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace RequestSteps;

namespace {

// The picture field that last received a file.
QPointer<TEditorPicture> EditorGetImage;

// Pictures above this many pixels are read at a reduced size; above the hard limit they are refused.
constexpr qint64 ReducedReadPixels = 16'000'000;
constexpr qint64 RefusedPixels = 200'000'000;
// A reduced read fits the picture into a square of this side, keeping its proportions.
constexpr int ReducedSide = 4096;

QString messageOr(const QString& AMessage, const QString& AFallback)
{
    // An empty server message is replaced by the given fallback text.
    return AMessage.isEmpty() ? AFallback : AMessage;
}

bool isBrowseMethod(const QString& AMethod)
{
    // Only these two methods mean the form answered a browse request; any other method is handled
    // as an action's form.
    return AMethod == u"GetBrowse"_s || AMethod == u"GetBrowseSpecial"_s;
}

// ---- Building the rows
// ---------------------------------------------------------------------------------------------

QLabel* addNote(TEditorRow* ARow, const QString& AText, double AHeightFactor)
{
    // The note is parented to the row body, so Qt destroys it with the row.
    auto* note = new QLabel(AText, ARow->Body());
    note->setObjectName(u"lblEditorNote"_s);
    note->setWordWrap(true);
    QFont font = note->font();
    font.setPointSize(11);
    note->setFont(font);
    ARow->Body()->layout()->addWidget(note);
    // The factor scales a base height of 60: 1.5 gives 90 and 2.0 gives 120.
    ARow->setMinimumHeight(int(60 * AHeightFactor));
    ARow->Note = note;
    return note;
}

void addText(TEditorScreen* AScreen, TEditorRow* ARow, const TEditorItemUserParameters& AItem, bool ANumber)
{
    // A default QLocale is the system's current locale, so the decimal separator follows the
    // regional settings.
    const QLocale locale;
    if (EditorValues::IsMemo(AItem.TextMaxLength)) {
        auto* memo = new QPlainTextEdit(ARow->Body());
        memo->setObjectName(u"memoEditor"_s);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        memo->setTabChangesFocus(true); // Tab walks the form; a memo takes line breaks only
        // A value the server sent wins over the default text; only an empty value falls back to
        // it.
        memo->setPlainText(AItem.Value.isEmpty() ? AItem.DefaultText : AItem.Value);
        ARow->Body()->layout()->addWidget(memo);
        memo->setFixedHeight(76); // with its caption, the row is about 100 high
        ARow->setMinimumHeight(100);
        ARow->Memo = memo;
        AScreen->MakeTapToEdit(memo);
        return;
    }
    auto* edit = new QLineEdit(ARow->Body());
    edit->setObjectName(u"edtEditor"_s);
    // Only lengths 1 to 50 reach this as a limit; lengths below -1 also make a line edit, and it
    // has no limit.
    if (AItem.TextMaxLength > 0)
        edit->setMaxLength(AItem.TextMaxLength);
    if (ANumber) {
        // Escaping keeps "." and the separator literal inside the character class, so the
        // validator accepts any run of digits, "." and the locale's decimal separator, the empty
        // text included.
        const QString characters = QRegularExpression::escape(EditorValues::NumberCharacters(locale));
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"[%1]*"_s.arg(characters)), edit));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // With no value, the server's DefaultNumber is shown in locale form; a DefaultNumber of 0
        // still shows "0".
        edit->setText(AItem.Value.isEmpty() ? EditorValues::NumberText(AItem.DefaultNumber, locale)
                                            : AItem.Value);
    } else {
        edit->setText(AItem.Value.isEmpty() ? AItem.DefaultText : AItem.Value);
    }
    ARow->Body()->layout()->addWidget(edit);
    ARow->Edit = edit;
    AScreen->MakeTapToEdit(edit);
}

void addDate(TEditorScreen* AScreen, TEditorRow* ARow, const QString& AValue)
{
    auto* date = new TEditorDateEdit(ARow->Body());
    // Only the text before the first blank is taken, so a value that carries a time after the date
    // still fills the date field.
    date->SetText(AValue.section(u' ', 0, 0));
    ARow->Body()->layout()->addWidget(date);
    ARow->Date = date;
    AScreen->WatchEnter(date->Edit());
}

void addDateTime(TEditorScreen* AScreen, TEditorRow* ARow, const QString& AValue)
{
    // SkipEmptyParts lets several blanks stand between date and time, and value() turns a missing
    // part into an empty string.
    const QStringList parts = AValue.split(u' ', Qt::SkipEmptyParts);
    auto* date = new TEditorDateEdit(ARow->Body());
    date->SetText(parts.value(0));
    ARow->Body()->layout()->addWidget(date);
    ARow->Date = date;
    AScreen->WatchEnter(date->Edit());
    auto* time = new QLineEdit(ARow->Body());
    time->setObjectName(u"tmeEditor"_s);
    time->setPlaceholderText(u"hh:mm"_s);
    time->setMaximumWidth(90);
    const auto parsed = EditorValues::ParseTime(parts.value(1));
    // A readable time is shown as HH:mm without its seconds; an unreadable one is shown as given,
    // so collect reports it when the form is sent.
    time->setText(parsed ? EditorValues::TimeText(*parsed) : parts.value(1));
    ARow->Body()->layout()->addWidget(time);
    ARow->Edit = time;
    AScreen->WatchEnter(time);
}

void addPicture(TScreenContext& AContext, TEditorRow* ARow)
{
    // A bar with the file button at its right, the picture below it; the row is as high as the window is
    // wide.
    auto* body = ARow->Body();
    // The body's layout is replaced by a column; the old one is deleted first because a widget
    // holds only one layout.
    delete body->layout();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* button = new QToolButton(body);
    button->setObjectName(u"btnEditorFile"_s);
    button->setText(u"📂"_s);
    button->setFixedSize(50, 50);
    bar->addWidget(button);
    column->addLayout(bar);
    auto* picture = new TEditorPicture(body);
    column->addWidget(picture, 1);
    // The row is at least 200 high and otherwise as high as the window is wide, read once when the
    // row is built.
    ARow->setMinimumHeight(std::max(200, AContext.Window().width()));
    ARow->Picture = picture;
    ARow->FileButton = button;
    TScreenContext* context = &AContext;
    // The picture is the connection's context object, so the connection ends with the picture; the
    // captured context pointer must outlive the row.
    QObject::connect(button, &QToolButton::clicked, picture,
                     [context, picture] { TAkce::GetFileClick(*context, picture); });
}

void addChoice(TScreenContext& AContext, TEditorRow* ARow, const QString& ACondition)
{
    auto* combo = new QComboBox(ARow->Body());
    combo->setObjectName(u"cmbEditor"_s);
    // The choices come from the item's Condition, and the combo takes the stretch while the list
    // button stays 40 wide.
    TTALNPluginApproval::FillChoices(combo, ACondition);
    static_cast<QHBoxLayout*>(ARow->Body()->layout())->addWidget(combo, 1);
    auto* button = new QToolButton(ARow->Body());
    button->setObjectName(u"btnEditorSelect"_s);
    button->setText(u"☰"_s);
    button->setFixedWidth(40);
    ARow->Body()->layout()->addWidget(button);
    ARow->Combo = combo;
    ARow->SelectButton = button;
    TScreenContext* context = &AContext;
    QObject::connect(button, &QToolButton::clicked, combo,
                     [context, combo] { TAkce::SelectClick(*context, combo); });
}

void addItem(TScreenContext& AContext, TEditorScreen* AScreen, const TEditorItemUserParameters& AItem)
{
    TEditorRow* row = AScreen->AddRow(AItem.ItemType, AItem.Description);
    switch (AItem.ItemType) {
    case 0:
    case 1:
        // Type 1 shares the text builder with type 0 but gets the number validator and
        // DefaultNumber as its start text.
        addText(AScreen, row, AItem, AItem.ItemType == 1);
        break;
    case 2:
        addDate(AScreen, row, AItem.Value);
        break;
    case 3: {
        auto* check = new QCheckBox(row->Body());
        check->setObjectName(u"chkEditor"_s);
        row->Body()->layout()->addWidget(check);
        row->Check = check;
        break;
    }
    case 4:
        // Types 4 and 5 show a fixed note that the parameter kind is not supported, in a taller
        // row; type 7 shows the item's Condition as its text.
        addNote(row, u"Parametr typu Tarvik číselník není podporovaný."_s, 1.5);
        break;
    case 5:
        addNote(row, u"Parametr typu Definovaný přehled není podporovaný."_s, 1.5);
        break;
    case 6:
        addPicture(AContext, row);
        break;
    case 7:
        addNote(row, AItem.Condition, 2.0);
        break;
    case 8:
        addDateTime(AScreen, row, AItem.Value);
        break;
    case 9:
        addChoice(AContext, row, AItem.Condition);
        break;
    default:
        break; // an item the client does not know: its caption only
    }
}

// Ties the choice lists of a document-approval form together, or starts every list at its first choice.
void linkChoices(TScreenContext& AContext, TEditorScreen* AScreen)
{
    // In the agenda tlaSchvalovaniDokladu, the first choice list becomes the status list and every
    // later one is passed to SetReasonCombo in turn; in other agendas each list starts at its
    // first entry, or at none when empty.
    TTALNPluginApproval* approval = AScreen->TALNPluginApproval();
    const bool approvalAgenda = AContext.Session().CurrentAgendaType == tlaSchvalovaniDokladu;
    for (TEditorRow* row : AScreen->Rows()) {
        if (!row->Combo)
            continue;
        if (!approvalAgenda) {
            row->Combo->setCurrentIndex(row->Combo->count() > 0 ? 0 : -1);
        } else if (!approval->FStatusCombo()) {
            approval->SetStatusCombo(row->Combo);
        } else {
            approval->SetReasonCombo(row->Combo);
        }
    }
    if (QComboBox* status = approval->FStatusCombo()) {
        const QSignalBlocker quiet(status);
        // With signals blocked, the status starts at its second entry, at the first with one
        // entry, or at none when empty; OnStatusChange is then called by hand, so the reason list
        // follows exactly once.
        status->setCurrentIndex(status->count() > 1 ? 1 : status->count() - 1);
        approval->OnStatusChange();
    }
}

QWidget* firstField(const TEditorRow* ARow)
{
    // A date row focuses its inner line edit, not the date widget; note rows have no field here
    // and give nullptr.
    if (ARow->Date)
        return ARow->Date->Edit();
    for (QWidget* control : std::initializer_list<QWidget*>{ARow->Edit, ARow->Memo, ARow->Check, ARow->Combo,
                                                            ARow->FileButton}) {
        if (control)
            return control;
    }
    return nullptr;
}

// ---- Collecting the values
// -----------------------------------------------------------------------------------------

// Reports each failed check once, with the focus on its field.
struct TChecks
{
    TScreenContext& context;
    bool failed = false;
    void Fail(QWidget* AControl, const QString& AMessage)
    {
        failed = true;
        context.ShowMessage(AMessage, u"MessageEditorCheck"_s);
        if (AControl)
            AControl->setFocus(Qt::OtherFocusReason);
    }
};

QString textOf(const TEditorRow* ARow)
{
    if (ARow->Memo)
        return ARow->Memo->toPlainText();
    return ARow->Edit ? ARow->Edit->text() : QString();
}

std::optional<ordered_json> collect(TScreenContext& AContext, const TEditorScreen& AScreen)
{
    const QLocale locale;
    // Values form one array in row order; rows that send nothing add no entry to it.
    ordered_json values = ordered_json::array();
    TChecks checks{AContext};
    for (const TEditorRow* row : AScreen.Rows()) {
        switch (row->Tag()) {
        case 0:
            // A text field is sent even when empty.
            values.push_back(textOf(row).toStdString());
            break;
        case 1: {
            const QString text = textOf(row);
            // An empty number field adds no entry to the array.
            if (text.isEmpty())
                break;
            // The focus goes to the memo or the line edit, whichever the row built.
            if (!EditorValues::IsNumber(text, locale))
                checks.Fail(row->Memo ? static_cast<QWidget*>(row->Memo) : row->Edit,
                            AContext.Text(u"xLensBadNumberFormat"_s));
            else
                values.push_back(text.toStdString());
            break;
        }
        case 2: {
            const QString text = row->Date->Text().trimmed();
            if (text.isEmpty()) {
                // An empty date is sent as JSON null.
                values.push_back(nullptr);
            } else if (const auto date = EditorValues::ParseDate(text)) {
                values.push_back(EditorValues::DateToWire(*date, locale).toStdString());
            } else {
                checks.Fail(row->Date->Edit(), AContext.Text(u"xLensBadDateFormat"_s));
            }
            break;
        }
        case 3:
            // Checkboxes go out as the strings "1" and "0", not as JSON booleans.
            values.push_back(row->Check->isChecked() ? "1" : "0");
            break;
        case 6: {
            const QString picture = EditorValues::PictureToWire(row->Picture->Image());
            // An empty text with no picture loaded is sent as an empty string; an empty text for a
            // loaded picture means the JPEG encoding failed.
            if (picture.isEmpty() && !row->Picture->Image().isNull())
                checks.Fail(row->FileButton,
                            ActionsTexts::PictureUnreadable(AContext.LanguageIndex(), row->Caption()));
            else
                values.push_back(picture.toStdString());
            break;
        }
        case 8: {
            // Both halves are still checked and reported, but when an earlier row has already
            // failed the array is dropped anyway, so no value is pushed for this row.
            const bool failedBefore = checks.failed;
            QString datePart = u"NULL"_s;
            QString timePart = u"NULL"_s;
            bool known = true;
            if (const QString text = row->Date->Text().trimmed(); !text.isEmpty()) {
                if (const auto date = EditorValues::ParseDate(text)) {
                    datePart = EditorValues::DateToWire(*date, locale);
                } else {
                    known = false;
                    checks.Fail(row->Date->Edit(), AContext.Text(u"xLensBadDateFormat"_s));
                }
            }
            if (const QString text = row->Edit->text().trimmed(); !text.isEmpty()) {
                if (const auto time = EditorValues::ParseTime(text)) {
                    timePart = EditorValues::TimeToWire(*time, locale);
                } else {
                    known = false;
                    checks.Fail(row->Edit, AContext.Text(u"xLensBadTimeFormat"_s));
                }
            }
            if (!known || failedBefore)
                break;
            // Both halves empty give null; one half alone is sent with a blank on the side of the
            // missing half, so a time only gives " HH:mm".
            if (datePart == u"NULL"_s && timePart == u"NULL"_s)
                values.push_back(nullptr);
            else
                values.push_back(QString((datePart == u"NULL"_s ? QString() : datePart) + u" "_s +
                                         (timePart == u"NULL"_s ? QString() : timePart))
                                     .toStdString());
            break;
        }
        case 9: {
            const int index = row->Combo->currentIndex();
            // The selected entry's data, its choice key, is sent; with no selection the fixed text
            // "99999" goes instead.
            values.push_back(index >= 0 ? row->Combo->itemData(index).toString().toStdString() : "99999");
            break;
        }
        default:
            break; // notes, unsupported and unknown items send nothing
        }
    }
    // Any failed check returns nullopt, so a partly filled array is never sent.
    if (checks.failed)
        return std::nullopt;
    return values;
}

// ---- The server's answer to the form
// -------------------------------------------------------------------------------

std::shared_ptr<TTarvikResult> editorStep(const TScreenContext* AContext, const TSessionCall& ACall,
                                          const KorvexRequest& ARequest,
                                          const std::optional<ordered_json>& AValues)
{
    // The fallback text is read once at the start, before the request runs in the background.
    const QString unsupported = AContext->Text(u"xLensUnsupportedResultType"_s);
    Progress(*AContext, u"xLensRequestingServer"_s);
    std::unique_ptr<TTarvikResult> answer =
        AValues ? ACall.Execute(ARequest, *AValues) : ACall.Execute(ARequest);
    if (!answer)
        throw KorvexError(unsupported);
    if (answer->IsError)
        throw KorvexError(messageOr(answer->ErrorMessage, unsupported));
    // A cancel ends here with nullptr, but only after the server reported no error.
    if (!AValues)
        return nullptr; // the cancel answer: what the server says to it is of no use
    switch (answer->DataType) {
    case TTarvikDataType::tdtDataSet:
    case TTarvikDataType::tdtBrowse:
        // Only a data set or a browse is passed on to the answer handling.
        return std::shared_ptr<TTarvikResult>(std::move(answer));
    case TTarvikDataType::tdtEditor: {
        auto editor = ResultAs<TTarvikResultEditor>(answer);
        throw KorvexError(
            ActionsTexts::EditorInEditor(editor && editor->Result ? editor->Result->Caption : QString()));
    }
    case TTarvikDataType::tdtDialog: {
        auto dialog = ResultAs<TTarvikResultDialog>(answer);
        const QString text = dialog && dialog->Result ? dialog->Result->Msg : QString();
        // The dialog is acknowledged by sending the same request again without values; a failure
        // there is swallowed, so the thrown error keeps the dialog's text.
        try {
            (void)ACall.Execute(ARequest); // acknowledges the message, without data
        } catch (const std::exception&) {
            // The user still sees the server's message.
        }
        throw KorvexError(messageOr(text, unsupported));
    }
    default:
        throw KorvexError(unsupported);
    }
}

// The editor and, below it, the record detail it was opened from are done with.
void dropEditorFromHistory(TScreenContext& AContext)
{
    TNavigator& navigator = AContext.Navigator();
    auto* editor = navigator.Find<TEditorScreen>();
    // Acts only while the editor is the shown screen; it pops the editor when it tops the stack,
    // then the record detail if that is next.
    if (navigator.ActiveScreen() != editor)
        return;
    QList<QWidget*>& stack = navigator.Stack();
    if (!stack.isEmpty() && stack.last() == editor)
        stack.removeLast();
    if (!stack.isEmpty() && stack.last() == navigator.Find<TItemDetailScreen>())
        stack.removeLast();
}

void browseEditorAnswered(TScreenContext& AContext, const std::shared_ptr<TTarvikResult>& AResult)
{
    // The browse's action list is reloaded first, whatever the answer is.
    TBrowse::GetBrowseActions(AContext);
    auto browse = std::dynamic_pointer_cast<TTarvikResultBrowse>(AResult);
    if (!browse) {
        ActionSteps::ShowTopOfHistory(AContext);
        return;
    }
    // A relogin answer leaves the browse and goes to the start screen.
    if (browse->ResultType == TTarvikResultType::trtRelogin) {
        AContext.Navigator().ShowStartScreen();
        return;
    }
    if (!browse->Result || !browse->Result->QueryBrowse)
        throw KorvexError(AContext.Text(u"xLensNepodZiskatBrowse"_s));
    TSession& session = AContext.Session();
    // The new browse replaces the session's BrowseResult and is drawn into a fresh list view on
    // the browse screen under the kept BrowseTitle.
    session.BrowseResult = browse;
    auto* screen = AContext.Navigator().Find<TBrowseScreen>();
    TBrowse::SetBrowse(AContext, browse->Result->QueryBrowse, screen, screen->CreateListViewBrowse(),
                       QString(), session.BrowseTitle);
}

void actionEditorAnswered(TScreenContext& AContext, const std::shared_ptr<TTarvikResult>& AResult)
{
    auto browse = std::dynamic_pointer_cast<TTarvikResultBrowse>(AResult);
    auto dataSet = std::dynamic_pointer_cast<TTarvikResultDataSet>(AResult);
    // An action other than "ExternalProcedure" shows a browse answer as linked with the flag true,
    // or else finishes; an external procedure's data set with at least one record is wrapped in a
    // browse and shown linked with the flag false.
    if (ActionSteps::RunningAction(AContext, u"ActionType"_s) != u"ExternalProcedure"_s) {
        if (browse)
            ActionSteps::ShowLinked(AContext, browse, true);
        else
            ActionSteps::FinishAction(AContext);
        return;
    }
    if (dataSet && dataSet->Result && dataSet->Result->RecordCount() > 0) {
        auto wrapped = std::make_shared<TTarvikResultBrowse>();
        wrapped->Result->QueryBrowse = dataSet->Result;
        ActionSteps::ShowLinked(AContext, wrapped, false);
        return;
    }
    ActionSteps::FinishAction(AContext);
}

void editorAnswered(TScreenContext& AContext, const QString& AMethod, bool ACancel, bool AFromAction,
                    const std::shared_ptr<TTarvikResult>& AResult)
{
    // The form leaves the history before either path, for a cancel as well.
    dropEditorFromHistory(AContext);
    if (ACancel) {
        ActionSteps::ShowTopOfHistory(AContext);
        return;
    }
    try {
        if (isBrowseMethod(AMethod))
            browseEditorAnswered(AContext, AResult);
        else
            actionEditorAnswered(AContext, AResult);
    } catch (...) {
        // The form is gone; the user is taken off it before the runner shows what failed.
        if (AFromAction)
            AContext.Session().MenuAction = AContext.Session().BackupMenuAction;
        if (AContext.Navigator().ActiveScreen() == AContext.Navigator().Find<TEditorScreen>())
            ActionSteps::ShowTopOfHistory(AContext);
        throw;
    }
}

} // namespace

void TAkce::SetEditor(TScreenContext& AContext, const std::shared_ptr<TTarvikResultEditor>& AEditor,
                      bool AFromAction)
{
    auto* screen = AContext.Navigator().Find<TEditorScreen>();
    // A missing editor screen, answer or form is reported as an unsupported result.
    if (!screen || !AEditor || !AEditor->Result)
        throw KorvexError(AContext.Text(u"xLensUnsupportedResultType"_s));
    const TTarvikEditor& editor = *AEditor->Result;
    // Updates stay off while the rows are rebuilt, so the screen repaints once after Finish.
    screen->setUpdatesEnabled(false);
    // Clear starts the screen over for this form and records AFromAction, which DoEditor later
    // reads back through FromAction.
    screen->Clear(editor.Caption, AFromAction);
    for (const auto& item : editor.Items) {
        if (item)
            addItem(AContext, screen, *item);
    }
    // Runs after all rows exist, because it walks every combo on the screen.
    linkChoices(AContext, screen);
    // Only the confirming buttons; the user cancels with Back.
    for (const auto& button : editor.Buttons) {
        // Buttons with any other ModalResult are left out.
        if (button && button->ModalResult == 1)
            screen->AddButton(button->Caption, button->OnClick);
    }
    screen->Finish();
    screen->setUpdatesEnabled(true);
    // The focus goes to the first row that has a field, once the screen is the active page.
    AContext.Navigator().SetActivePage(screen);
    for (const TEditorRow* row : screen->Rows()) {
        if (QWidget* field = firstField(row)) {
            field->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TAkce::ProceedEditor(TScreenContext& AContext, const QString& AOnClick)
{
    const auto* screen = AContext.Navigator().Find<TEditorScreen>();
    if (!screen)
        return;
    std::optional<ordered_json> values = collect(AContext, *screen);
    if (!values)
        return; // each bad field has been reported; nothing goes to the server
    DoEditor(AContext, AOnClick, std::move(values));
}

void TAkce::DoEditor(TScreenContext& AContext, const QString& AMethod, std::optional<ordered_json> AValues)
{
    // The browse's search text is cleared before the form is sent, whatever the answer.
    if (const auto* browse = AContext.Navigator().Find<TBrowseScreen>(); browse && browse->ListViewBrowse())
        browse->ListViewBrowse()->SetSearchText(QString());
    const auto* screen = AContext.Navigator().Find<TEditorScreen>();
    // Whether an action sent the form is read now, because the handlers run only after the request
    // ends.
    const bool fromAction = screen && screen->FromAction();
    const bool cancel = !AValues;
    TScreenContext* context = &AContext;
    // The worker runs editorStep, the second lambda takes its result and the third a failure; all
    // of them use the captured context pointer, which must outlive the request.
    TTarvikRequestThread<std::shared_ptr<TTarvikResult>>::Create(
        [context, call = TSessionCall(AContext.Session()), request = KorvexRequests::EditorButton(AMethod),
         values = std::move(AValues)] { return editorStep(context, call, request, values); },
        [context, AMethod, cancel, fromAction](std::shared_ptr<TTarvikResult> result) {
            editorAnswered(*context, AMethod, cancel, fromAction, result);
        },
        [context, fromAction](const std::exception& failure) {
            context->Requests().ShowError(MessageOf(failure));
            if (fromAction)
                context->Session().MenuAction = context->Session().BackupMenuAction;
            // On failure the user is taken off the form: the shown screen is popped when it tops
            // the history, and then the top of the history is shown.
            TNavigator& navigator = context->Navigator();
            QList<QWidget*>& stack = navigator.Stack();
            if (!stack.isEmpty() && stack.last() == navigator.ActiveScreen())
                stack.removeLast();
            ActionSteps::ShowTopOfHistory(*context);
        },
        &AContext.Requests());
}

void TAkce::SelectClick(TScreenContext& AContext, QComboBox* ACombo)
{
    // Nothing happens without a select screen or a combo; otherwise the select screen lists the
    // combo's choices.
    if (auto* select = AContext.Navigator().Find<TSelectScreen>(); select && ACombo)
        select->ShowFor(ACombo);
}

void TAkce::GetFileClick(TScreenContext& AContext, TEditorPicture* APicture)
{
    // A guarded pointer lets the callback skip a picture that was destroyed while the dialog was
    // open.
    QPointer<TEditorPicture> picture = APicture;
    auto* dialog =
        new QFileDialog(&AContext.Window(), ActionsTexts::PictureDialogTitle(AContext.LanguageIndex()));
    dialog->setObjectName(FileDialogName);
    // The dialog deletes itself when closed; open() shows it window-modal without blocking, and
    // the chosen file arrives through fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog); // asynchronous and reachable by tests everywhere
    QStringList patterns;
    // The filter lists every format the image reader supports, as patterns such as "*.png *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << u"*."_s + QString::fromLatin1(format);
    dialog->setNameFilter(
        u"%1 (%2)"_s.arg(ActionsTexts::PictureDialogTitle(AContext.LanguageIndex()), patterns.join(u' ')));
    TScreenContext* context = &AContext;
    // With APicture as the context object, the connection ends with the picture; only a successful
    // load records the picture in EditorGetImage.
    QObject::connect(dialog, &QFileDialog::fileSelected, APicture, [context, picture](const QString& AFile) {
        if (picture && LoadPicture(*context, picture, AFile))
            EditorGetImage = picture;
    });
    dialog->open();
}

bool TAkce::LoadPicture(TScreenContext& AContext, TEditorPicture* APicture, const QString& AFileName)
{
    const QString name = QFileInfo(AFileName).fileName();
    QImageReader reader(AFileName);
    reader.setAutoTransform(true);
    // size() gives the size without decoding the picture; an unknown size counts as 0 pixels,
    // which passes both limits and leaves the check to read().
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (pixels > RefusedPixels) {
        AContext.ShowMessage(ActionsTexts::PictureTooLarge(AContext.LanguageIndex(), name),
                             u"MessageEditorPicture"_s);
        return false;
    }
    if (pixels > ReducedReadPixels) {
        // Read no larger than needed: the picture is sent at 600 pixels at most and shown smaller still.
        reader.setScaledSize(size.scaled(ReducedSide, ReducedSide, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    // A file that does not decode leaves the picture field unchanged.
    if (image.isNull()) {
        AContext.ShowMessage(ActionsTexts::PictureUnreadable(AContext.LanguageIndex(), name),
                             u"MessageEditorPicture"_s);
        return false;
    }
    APicture->SetImage(image);
    return true;
}
