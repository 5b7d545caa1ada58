/*
 * Builds the screens' questions and text prompts as dialogs on the heap, parented to the context's
 * window. Each opens window-modal without blocking and reports its answer once, through a callback
 * connected to its finished signal. Ask and AskText both pass the dialog through
 * UseInterfaceTexts, so its standard buttons carry the dictionary's texts. Each dialog deletes
 * itself on close, so the pointer it returns must not be kept past that.
 */
#include "screens/Dialogs.h"

#include "screens/TScreenContext.h"
#include "widgets/DialogButtonTexts.h"

#include <QInputDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace Dialogs {

// Texts are read from the context at call time, so they are those of the language active when the
// dialog is built.
void UseInterfaceTexts(const TScreenContext& AContext, QWidget& ADialog)
{
    using B = QDialogButtonBox;
    DialogButtonTexts::Apply(ADialog, {{B::Yes, AContext.Text(u"xLensAno"_s)},
                                       {B::No, AContext.Text(u"xLensNe"_s)},
                                       {B::Ok, AContext.Text(u"xLensOK"_s)},
                                       {B::Cancel, AContext.Text(u"xLensStorno"_s)}});
}

QMessageBox* Ask(const TScreenContext& AContext, const QString& AText, const QString& AObjectName,
                 std::function<void(bool AYes)> AOnAnswer, bool ADefaultYes)
{
    // The window is both the dialog's parent and the context of the finished connection, so the
    // callback is dropped if the window is destroyed first.
    QWidget* window = &AContext.Window();
    auto* box = new QMessageBox(QMessageBox::Question, window->windowTitle(), AText,
                                QMessageBox::Yes | QMessageBox::No, window);
    box->setObjectName(AObjectName);
    // With ADefaultYes false, Enter picks No, so a stray keypress does not confirm.
    box->setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
    UseInterfaceTexts(AContext, *box);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, window, [box, onAnswer = std::move(AOnAnswer)](int) {
        // Only a click on Yes gives true; any other way the box finishes counts as No.
        onAnswer(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    // open() returns at once, unlike exec(), so the answer arrives only through the callback.
    box->open();
    return box;
}

QInputDialog* AskText(const TScreenContext& AContext, const QString& ATitle, const QString& APrompt,
                      const QString& AObjectName, std::function<void(bool AAccepted, const QString& AText)> AOnAnswer)
{
    QWidget* window = &AContext.Window();
    auto* dialog = new QInputDialog(window);
    dialog->setObjectName(AObjectName);
    dialog->setWindowTitle(ATitle);
    dialog->setLabelText(APrompt);
    dialog->setInputMode(QInputDialog::TextInput);
    // Setting a button text builds the dialog's button box, which the texts are then kept on.
    dialog->setOkButtonText(AContext.Text(u"xLensOK"_s));
    UseInterfaceTexts(AContext, *dialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QInputDialog::finished, window, [dialog, onAnswer = std::move(AOnAnswer)](int result) {
        // textValue is read even when the prompt was cancelled, so callers must check AAccepted
        // before using the text.
        onAnswer(result == QDialog::Accepted, dialog->textValue());
    });
    dialog->open();
    return dialog;
}

} // namespace Dialogs
