/*
 * The editor page: a title, a scrolling column of TEditorRow rows, and a toolbar of send buttons.
 * Clear empties the page, AddRow and AddButton fill it, and Finish refreshes texts and scroll
 * position. Each send button passes its OnClick text to TAkce::ProceedEditor; Escape asks the
 * navigator to backtrack, and Ctrl+Enter clicks the first button. Edits handed to MakeTapToEdit
 * start read-only and turn editable on a tap or on keyboard focus through the page's event filter,
 * and Enter in a watched one-line edit moves focus on. RefreshTexts names every control for
 * accessibility in the current language from its row's caption.
 */
#include "actions/TEditorScreen.h"

#include "actions/ActionsHelp.h"
#include "actions/ActionsTexts.h"
#include "actions/TAkce.h"
#include "actions/TEditorRow.h"
#include "actions/TTALNPluginApproval.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The edit a tap or a key reaches: a memo's taps land on its viewport.
QWidget* textControlOf(QObject* AWatched)
{
    // Memo is tested before the general widget case because a memo is also a widget; any other
    // widget counts only when its parent is a memo, as its viewport's is.
    if (auto* edit = qobject_cast<QLineEdit*>(AWatched))
        return edit;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(AWatched))
        return memo;
    if (auto* viewport = qobject_cast<QWidget*>(AWatched))
        return qobject_cast<QPlainTextEdit*>(viewport->parentWidget());
    return nullptr;
}

// Other widgets are left as they are.
void makeEditable(QWidget* AControl)
{
    if (auto* edit = qobject_cast<QLineEdit*>(AControl))
        edit->setReadOnly(false);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl))
        memo->setReadOnly(false);
}

} // namespace

TEditorScreen::TEditorScreen(TScreenContext& AContext)
    : TScreen(u"TabItemEditor"_s, AContext), m_approval(new TTALNPluginApproval(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title = new QLabel(this);
    m_title->setObjectName(u"lblEditorTitle"_s);
    m_title->setWordWrap(true);
    m_title->setContentsMargins(10, 8, 10, 8);
    m_title->setStyleSheet(u"font-size: 17px; font-weight: bold; color: #002855;"_s);
    column->addWidget(m_title);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"lbEditor"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The host has no parent until setWidget hands it to the scroll area.
    m_rowsHost = new QWidget;
    m_rowsHost->setObjectName(u"lbEditorRows"_s);
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last so the rows sit at the top; AddRow inserts each row before it.
    m_rowsLayout->addStretch();
    m_scroll->setWidget(m_rowsHost);
    column->addWidget(m_scroll, 1);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(u"tbEditor"_s);
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar->setStyleSheet(u"#tbEditor { background: #0083B3; }"_s);
    m_toolbar->setFixedHeight(48);
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(4);
    // The stretch comes first, so buttons added later line up on the right.
    bar->addStretch();
    column->addWidget(m_toolbar);

    // Only the page on screen answers its shortcuts.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, this, [this] { Context().Navigator().Backtrack(); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* send = new QShortcut(keys, this);
        send->setContext(Qt::WindowShortcut);
        connect(send, &QShortcut::activated, this, &TEditorScreen::sendWithFirstButton);
    }
    RefreshTexts();
}

void TEditorScreen::AddMenuItems(TTALNMenuItemSet&) const {}

TBackStep TEditorScreen::Back(QWidget*)
{
    // The form is cancelled: the running action's list comes back and the server hears that the form was
    // closed.
    Context().Session().MenuAction = Context().Session().BackupMenuAction;
    TAkce::DoEditor(Context(), u"RunExternalAction"_s, std::nullopt);
    // The page is not left here by the navigator.
    return TBackStep::Stay;
}

void TEditorScreen::RestorePosition()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

std::vector<THelpLayerDef> TEditorScreen::HelpLayers() const
{
    return ActionsHelp::Editor();
}

void TEditorScreen::Clear(const QString& ATitle, bool AFromAction)
{
    // Deleting a widget also takes it out of its layout, so the row layout keeps only its closing
    // stretch.
    m_fromAction = AFromAction;
    m_title->setText(ATitle);
    m_approval->Reset();
    for (TEditorRow* row : m_rows)
        delete row;
    m_rows.clear();
    for (QToolButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    RestorePosition();
}

TEditorRow* TEditorScreen::AddRow(int AType, const QString& ACaption)
{
    auto* row = new TEditorRow(AType, ACaption, m_rowsHost);
    // count() − 1 is the stretch's index: with two rows, the new one goes in at 2, ahead of the
    // stretch.
    m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row); // before the closing stretch
    m_rows.push_back(row);
    return row;
}

QToolButton* TEditorScreen::AddButton(const QString& ACaption, const QString& AOnClick)
{
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(u"btnEditorDone"_s);
    button->setProperty("OnClick", AOnClick);
    // The visible text gets a check-mark prefix, while the accessible name stays the plain send
    // text.
    button->setText(u"✓ "_s + ActionsTexts::SendButton(Context().LanguageIndex(), ACaption));
    button->setAccessibleName(ActionsTexts::SendButton(Context().LanguageIndex(), ACaption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumHeight(40);
    button->setStyleSheet(
        u"QToolButton { border: none; color: white; font-weight: bold; font-size: 15px;"
        u" padding: 0 10px; }"
        u"QToolButton:pressed { background: rgba(255,255,255,60); border-radius: 6px; }"
        u"QToolButton:focus { border: 2px solid rgba(255,255,255,160); border-radius: 6px; }"_s);
    m_toolbar->layout()->addWidget(button);
    m_buttons.push_back(button);
    connect(button, &QToolButton::clicked, this,
            [this, AOnClick] { TAkce::ProceedEditor(Context(), AOnClick); });
    return button;
}

void TEditorScreen::Finish()
{
    RefreshTexts();
    RestorePosition();
}

void TEditorScreen::MakeTapToEdit(QWidget* AControl)
{
    if (auto* edit = qobject_cast<QLineEdit*>(AControl)) {
        // A memo's taps reach its viewport, not the memo itself, so both need the filter.
        edit->setReadOnly(true);
        edit->installEventFilter(this);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl)) {
        memo->setReadOnly(true);
        memo->installEventFilter(this);
        memo->viewport()->installEventFilter(this);
    }
}

void TEditorScreen::WatchEnter(QLineEdit* AEdit)
{
    AEdit->installEventFilter(this);
}

bool TEditorScreen::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        if (QWidget* control = textControlOf(AWatched))
            makeEditable(control);
        break;
    case QEvent::FocusIn:
        // Reached by Tab or by a check that puts the focus on it: the field takes typing at once.
        if (static_cast<QFocusEvent*>(AEvent)->reason() != Qt::MouseFocusReason) {
            if (QWidget* control = textControlOf(AWatched))
                makeEditable(control);
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad flag is dropped so the numpad Enter counts as a plain Enter.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Only one-line edits: Enter in a memo still breaks the line, and Ctrl+Enter passes on to
        // the send shortcut. Returning true swallows the key.
        if (enter && modifiers == Qt::NoModifier && qobject_cast<QLineEdit*>(AWatched)) {
            focusNextChild(); // Enter in a one-line field moves on, as Tab does
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TScreen::eventFilter(AWatched, AEvent);
}

void TEditorScreen::sendWithFirstButton()
{
    // A form without buttons ignores Ctrl+Enter.
    if (!m_buttons.empty())
        m_buttons.front()->click();
}

void TEditorScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_scroll->setAccessibleName(ActionsTexts::EditorList(language));
    m_toolbar->setAccessibleName(ActionsTexts::EditorToolbar(language));
    for (TEditorRow* row : m_rows) {
        const QString& caption = row->Caption();
        row->setAccessibleName(caption);
        if (row->Edit)
            row->Edit->setAccessibleName(row->Tag() == 8 ? ActionsTexts::TimePart(language, caption)
                                                         : caption);
        if (row->Memo)
            row->Memo->setAccessibleName(caption);
        if (row->Check)
            row->Check->setAccessibleName(caption);
        if (row->Note)
            row->Note->setAccessibleName(ActionsTexts::Note(language, caption, row->Note->text()));
        if (row->Picture)
            row->Picture->setAccessibleName(caption);
        if (row->FileButton) {
            row->FileButton->setAccessibleName(ActionsTexts::ChoosePicture(language, caption));
            row->FileButton->setToolTip(row->FileButton->accessibleName());
        }
        if (row->Date) {
            row->Date->Edit()->setAccessibleName(row->Tag() == 8 ? ActionsTexts::DatePart(language, caption)
                                                                 : caption);
            row->Date->CalendarButton()->setAccessibleName(ActionsTexts::PickDate(language, caption));
            row->Date->CalendarButton()->setToolTip(row->Date->CalendarButton()->accessibleName());
        }
        if (row->Combo)
            row->Combo->setAccessibleName(caption);
        if (row->SelectButton) {
            row->SelectButton->setAccessibleName(ActionsTexts::ChooseFromList(language, caption));
            row->SelectButton->setToolTip(row->SelectButton->accessibleName());
        }
    }
}
