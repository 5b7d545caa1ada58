#pragma once

#include "CallArguments.h"

#include <iosfwd>
#include <QStringList>

class KorvexConnection;

// The exit status of korvex-call.
enum CallExitStatus : int
{
    ExitAnswer = 0,      // an answer without IsError
    ExitErrorAnswer = 1, // an answer with IsError set
    ExitFailure = 2,     // the call, decoding, saving --out or the command line failed
};

// The whole tool behind main(): reads the arguments that follow the program name, prints the usage, the
// report or the failure, and returns the exit status.
[[nodiscard]] int KorvexCallMain(const QStringList& arguments, std::ostream& out, std::ostream& err);

// Runs parsed options: calls the server or decodes the saved answer, prints the report on `out` and failures
// on `err`, and saves a stream answer to --out. A call goes through `connection`, or a connection of its own
// when none is given.
[[nodiscard]] int RunKorvexCall(const CallOptions& options, std::ostream& out, std::ostream& err,
                                KorvexConnection* connection = nullptr);
