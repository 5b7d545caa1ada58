/*
 * Shows the support request form. On Send it writes the about screen's picture to a file, composes
 * the draft and starts the mail program with it. The contact and note fields start read-only, and
 * an event filter unlocks them on the first tap or typed key. Sending runs asynchronously: a
 * shared flag lets only the first of three verdicts (start failure, program exit or a timeout)
 * re-enable the button and go back, showing a message on failure. RefreshTexts rebuilds the
 * captions and the three request types from the dictionary while keeping the chosen type.
 */
#include "device/TRequestScreen.h"

#include "browse/BrowseExport.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "device/DeviceTexts.h"
#include "device/TRequestMail.h"
#include "reports/TAboutScreen.h"
#include "runner/RequestHost.h"
#include "screens/TScreenContext.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// How long a mail program may take to say it failed; one still running then has taken the draft.
constexpr int MailProgramVerdictMs = 5000;
} // namespace

// Builds the form top to bottom: each caption is bold and is the buddy of its field, and the note
// takes the layout's stretch.
TRequestScreen::TRequestScreen(TScreenContext& AContext) : TScreen(u"TabItemRequest"_s, AContext)
{
    auto* layout = new QVBoxLayout(this);
    const auto caption = [this, layout](const QString& AName) {
        auto* label = new QLabel(this);
        label->setObjectName(AName);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        layout->addWidget(label);
        return label;
    };
    m_contactCaption = caption(u"lblRequestContact"_s);
    m_contact = new QLineEdit(this);
    m_contact->setObjectName(u"edtRequestContact"_s);
    m_contact->setReadOnly(true);
    m_contactCaption->setBuddy(m_contact);
    layout->addWidget(m_contact);

    m_typeCaption = caption(u"lblRequestType"_s);
    m_type = new QComboBox(this);
    m_type->setObjectName(u"cmbRequestType"_s);
    m_typeCaption->setBuddy(m_type);
    layout->addWidget(m_type);

    m_noteCaption = caption(u"lblRequestNote"_s);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(u"memoRequestNote"_s);
    m_note->setReadOnly(true);
    m_note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_note->setTabChangesFocus(true);
    m_noteCaption->setBuddy(m_note);
    layout->addWidget(m_note, 1);

    m_send = new QPushButton(this);
    m_send->setObjectName(u"btnRequestSend"_s);
    layout->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &TRequestScreen::btnRequestSendClick);

    // The note's viewport is watched as well as the note, because mouse presses on a plain text
    // edit are delivered to its viewport.
    for (QWidget* editor : {static_cast<QWidget*>(m_contact), static_cast<QWidget*>(m_note->viewport()),
                            static_cast<QWidget*>(m_note)})
        editor->installEventFilter(this);
    RefreshTexts();
    // RefreshTexts restores the empty combo's index of -1 after the first fill, which deselects
    // the first item, so the first type is chosen explicitly here.
    m_type->setCurrentIndex(0);
}

bool TRequestScreen::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The first tap, or the first key typed, makes the field editable.
    const QEvent::Type type = AEvent->type();
    // Keys without text, such as Tab or the arrows, do not unlock a field, so focus can move
    // through the form without making it editable.
    if (type == QEvent::MouseButtonPress
        || (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(AEvent)->text().isEmpty())) {
        // Anything else watched is the note or its viewport, and both unlock the note.
        if (AWatched == m_contact)
            m_contact->setReadOnly(false);
        else
            m_note->setReadOnly(false);
    }
    // The event is passed on to the base filter, not swallowed.
    return TScreen::eventFilter(AWatched, AEvent);
}

TRequestMail TRequestScreen::ComposeMail() const
{
    const int index = m_type->currentIndex();
    // With no type chosen (index -1), the keys of the first type are used, e.g.
    // xLenscmbRequestEmail0, while the body's request line stays empty.
    const int keys = index < 0 ? 0 : index;
    TRequestMail mail;
    mail.Recipient = Context().Text(u"xLenscmbRequestEmail%1"_s.arg(keys));
    mail.Subject = Context().Text(u"xLenscmbRequestSubject%1"_s.arg(keys));
    mail.Body = TRequestMail::ComposeBody(m_contact->text(), index < 0 ? QString() : m_type->currentText(),
                                          m_note->toPlainText());
    return mail;
}

void TRequestScreen::btnRequestSendClick()
{
    TRequestMail mail = ComposeMail();
    // Any exception while resolving the path or writing the picture is shown as an error and stops
    // the send before a mail program is started.
    try {
        // The program's own folder: a file of the user's named like it is never replaced.
        mail.Attachment = BrowseExport::HandOnPath(Context(), u"about.png"_s);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Without an about screen nothing is saved into the buffer, so an empty byte array is
        // written.
        if (auto* about = Context().Navigator().Find<TAboutScreen>())
            about->AboutPicture().save(&buffer, "PNG");
        TListViewItemTALNBrowse::WriteFile(mail.Attachment, png);
    } catch (const std::exception& failure) {
        Context().Requests().ShowError(QString::fromUtf8(failure.what()));
        return;
    }

    // The process is owned by the main window; the handlers below delete it once it finishes or
    // fails to start.
    auto* program = new QProcess(&Context().Window());
    program->setProgram(TRequestMail::MailProgram);
    program->setArguments(mail.MailProgramArguments());
    // Stays disabled until a verdict arrives, so a second tap cannot start a second program.
    m_send->setEnabled(false);
    // The guard turns a verdict that arrives after the screen is gone into a no-op.
    QPointer<TRequestScreen> self(this);
    // Shared by all three handlers so that only the first verdict acts; e.g. a program that exits
    // with 0 after the five-second timer has already decided is ignored.
    auto decided = std::make_shared<bool>(false);
    const auto decide = [self, decided](bool AHandedOver) {
        if (*decided || !self)
            return;
        *decided = true;
        self->m_send->setEnabled(true);
        if (!AHandedOver)
            self->mailProgramFailed();
        else
            self->Context().Navigator().Backtrack();
    };
    // Only a start failure counts here; crashes and other errors are left to the finished handler
    // or the timer.
    connect(program, &QProcess::errorOccurred, this, [decide](QProcess::ProcessError AError) {
        if (AError == QProcess::FailedToStart)
            decide(false);
    });
    // A non-zero exit code or a crash inside the verdict window means the draft was refused.
    connect(program, &QProcess::finished, program, [program, decide](int AExitCode, QProcess::ExitStatus AStatus) {
        decide(AStatus == QProcess::NormalExit && AExitCode == 0);
        program->deleteLater();
    });
    // A program that never started emits no finished signal, so in that case this is the only
    // place it is deleted.
    connect(program, &QProcess::errorOccurred, program, [program](QProcess::ProcessError AError) {
        if (AError == QProcess::FailedToStart)
            program->deleteLater();
    });
    // A program still running after five seconds is taken as having accepted the draft.
    QTimer::singleShot(MailProgramVerdictMs, this, [decide] { decide(true); });
    program->start();
}

// Shows the no-mail-program message, then goes back just as a successful send does.
void TRequestScreen::mailProgramFailed()
{
    Context().ShowMessage(TRequestMail::NoMailProgram, u"MessageNoMailProgram"_s);
    Context().Navigator().Backtrack();
}

void TRequestScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_contactCaption->setText(Context().Text(u"xLensRequestContact"_s));
    m_typeCaption->setText(Context().Text(u"xLensRequestType"_s));
    m_noteCaption->setText(Context().Text(u"xLensRequestNote"_s));
    m_contact->setAccessibleName(m_contactCaption->text());
    m_type->setAccessibleName(m_typeCaption->text());
    m_note->setAccessibleName(m_noteCaption->text());
    // The index is kept across the rebuild so that a language change leaves the chosen request
    // type in place.
    const int selected = m_type->currentIndex();
    m_type->clear();
    // Exactly three request types are read from xLenscmbRequestDesc0 to 2; ComposeMail maps the
    // same index to its recipient and subject keys.
    for (int i = 0; i < 3; ++i)
        m_type->addItem(Context().Text(u"xLenscmbRequestDesc%1"_s.arg(i)));
    m_type->setCurrentIndex(selected);
    m_send->setText(DeviceTexts::Send(language));
    m_send->setAccessibleName(m_send->text());
    m_send->setAccessibleDescription(DeviceTexts::SendDescription(language));
}
