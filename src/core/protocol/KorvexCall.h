#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

using ordered_json = nlohmann::ordered_json;

// The four elements of one call of the server's Execute method.
struct KorvexCall
{
    QString hash;
    QString method;
    ordered_json parameters = ordered_json::object();
    ordered_json responseData = ordered_json::object();
};

// {"_parameters": [hash, method, parameters, response data]} as compact UTF-8 JSON.
[[nodiscard]] std::string EnvelopeJson(const KorvexCall& call);
