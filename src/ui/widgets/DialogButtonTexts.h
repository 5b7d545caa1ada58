#pragma once

#include <QDialogButtonBox>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

// The texts of a dialog's standard buttons (Yes, No, OK, Cancel) in the interface language. Qt gives standard
// buttons its own texts again whenever the application's translations change, also in dialogs that are open; the
// texts set here are put back each time.
namespace DialogButtonTexts {

using Texts = std::vector<std::pair<QDialogButtonBox::StandardButton, QString>>;

// Sets the texts on the standard buttons of ADialog's button box (a QMessageBox, QInputDialog or any dialog with a
// QDialogButtonBox); buttons the dialog does not have are skipped, and so are empty texts.
void Apply(QWidget& ADialog, Texts ATexts);

} // namespace DialogButtonTexts
