#pragma once

#include "protocol/KorvexCall.h"
#include "protocol/KorvexConnection.h"

#include <chrono>
#include <optional>
#include <QString>
#include <QStringList>
#include <variant>

// What one run of korvex-call is asked to do: call a server, or decode a saved reply body, and how to print
// it.
struct CallOptions
{
    bool help = false;

    // Calling a server
    TTALNLoginProtocol protocol = TTALNLoginProtocol::tlpRest;
    bool https = false;
    QString host;
    QString port;
    QString hash;
    std::optional<std::chrono::milliseconds> timeout;  // idle time-out; the connection's default when not given
    std::optional<std::chrono::milliseconds> deadline; // of the whole call; the connection's default when not given
    QString method;
    std::optional<ordered_json> parameters;
    std::optional<ordered_json> responseData;

    // Decoding a saved reply body instead; empty when calling
    QString decodeFile;

    // Output
    bool json = false;
    QString outFile; // where the bytes of a stream answer go; empty for none

    [[nodiscard]] bool decoding() const { return !decodeFile.isEmpty(); }
};

// A command line that cannot be run, with the reason shown above the usage text.
struct UsageError
{
    QString message;
};

using ParsedArguments = std::variant<CallOptions, UsageError>;

// Reads the arguments that follow the program name. "--help" anywhere wins over everything else.
[[nodiscard]] ParsedArguments ParseCallArguments(const QStringList& arguments);

[[nodiscard]] QString CallUsageText();
