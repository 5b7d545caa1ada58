#pragma once

#include <QString>

#include <exception>

class TScreenContext;

// Small helpers of the work and ending steps of request jobs.
namespace RequestSteps {

// From a work step: sets the loading panel's progress text to the dictionary text of a key. The text is looked up
// on the UI thread, so it always reads the current language.
void Progress(const TScreenContext& AContext, const QString& AKey);
// The message a failed work step carries.
[[nodiscard]] QString MessageOf(const std::exception& AFailure);

} // namespace RequestSteps
