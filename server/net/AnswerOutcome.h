#pragma once

#include "erp/AnswerText.h"

#include <QString>

#include <optional>
#include <string>

// What the request handler made of one call: the JSON text of the answer, or why it could not answer.
struct AnswerOutcome
{
    AnswerText answer;
    std::optional<QString> failure;
};

// The transport a request came by, as the log names it.
enum class DemoTransport { Rest, Tcp };

[[nodiscard]] inline QString TransportName(DemoTransport transport)
{
    return transport == DemoTransport::Rest ? QStringLiteral("rest") : QStringLiteral("tcp");
}
