#pragma once

#include "erp/AnswerText.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

// One call as the server receives it, whichever transport brought it.
struct DemoRequest
{
    QString hash;
    QString method;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    nlohmann::ordered_json responseData = nlohmann::ordered_json::object();
};

// Answers calls. Answer() gives the JSON text of one result object (what the transports wrap as
// {"result": [answer]}); a refused call is an error result, never an exception. Called from several threads.
class KorvexRequestHandler
{
public:
    virtual ~KorvexRequestHandler() = default;
    [[nodiscard]] virtual AnswerText Answer(const DemoRequest& request) = 0;
};
