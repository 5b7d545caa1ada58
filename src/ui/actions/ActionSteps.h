#pragma once

#include <memory>
#include <QString>

class TScreenContext;
class TTarvikResultBrowse;

// The endings an action shares between its own answer and the answer of its parameter editor.
namespace ActionSteps {

// The running action's member AField (the current record of BackupMenuAction); empty when there is none.
[[nodiscard]] QString RunningAction(const TScreenContext& AContext, const QString& AField);
// A browse produced by the action, on the linked-browse screen titled by the action's "Description". With
// AFollowUp the server first gets the follow-up "GetBrowse" it expects after such an answer.
void ShowLinked(TScreenContext& AContext, std::shared_ptr<TTarvikResultBrowse> ABrowse, bool AFollowUp);
// The action is finished: its list comes back, the browse is asked again in the current order and the history
// ends with the browse, so Back leaves it as usual.
void FinishAction(TScreenContext& AContext);
// Makes the entry on top of the history the active screen again (after the entries above it were dropped).
void ShowTopOfHistory(TScreenContext& AContext);

} // namespace ActionSteps
