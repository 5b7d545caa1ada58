#pragma once

#include <QString>

#include <functional>

class QInputDialog;
class QMessageBox;
class QWidget;
class TScreenContext;

// The questions and prompts of the screens: window-modal and asynchronous (never a nested event loop), each with an
// object name by which tests find and answer it, and with buttons that speak the interface language.
namespace Dialogs {

// A Yes/No question; AOnAnswer gets true for Yes. ADefaultYes makes Yes the default button (No otherwise).
QMessageBox* Ask(const TScreenContext& AContext, const QString& AText, const QString& AObjectName,
                 std::function<void(bool AYes)> AOnAnswer, bool ADefaultYes = false);

// A one-line text prompt with OK and Cancel; AOnAnswer gets whether OK was pressed and the text entered.
QInputDialog* AskText(const TScreenContext& AContext, const QString& ATitle, const QString& APrompt,
                      const QString& AObjectName, std::function<void(bool AAccepted, const QString& AText)> AOnAnswer);

// Gives the standard buttons of a dialog (Yes, No, OK, Cancel) the dictionary's texts, and keeps them through
// Qt's own re-texting when the language changes.
void UseInterfaceTexts(const TScreenContext& AContext, QWidget& ADialog);

} // namespace Dialogs
