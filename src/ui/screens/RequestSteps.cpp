/*
 * Helpers that request jobs' steps use to report progress, and to read a failure's message and
 * whether it was a cancellation.
 */
#include "screens/RequestSteps.h"

#include "protocol/KorvexError.h"
#include "runner/RequestJob.h"
#include "screens/TScreenContext.h"

namespace RequestSteps {

void Progress(const TScreenContext& AContext, const QString& AKey)
{
    TRequestJobs::SetProgress([context = &AContext, AKey] { return context->Text(AKey); });
}

QString MessageOf(const std::exception& AFailure)
{
    return QString::fromUtf8(AFailure.what());
}

bool WasCancelled(const std::exception& AFailure)
{
    const auto* error = dynamic_cast<const KorvexError*>(&AFailure);
    // Any exception other than KorvexError counts as not cancelled.
    return error && error->cancelled();
}

} // namespace RequestSteps
