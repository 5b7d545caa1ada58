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
// True when the user gave the request up: its work step may still be running, so an ending step must not read
// what that step writes.
[[nodiscard]] bool WasCancelled(const std::exception& AFailure);

} // namespace RequestSteps
