#include "protocol/KorvexCall.h"

std::string EnvelopeJson(const KorvexCall& call)
{
    ordered_json envelope = ordered_json::object();
    ordered_json& elements = envelope["_parameters"] = ordered_json::array();
    elements.push_back(call.hash.toStdString());
    elements.push_back(call.method.toStdString());
    elements.push_back(call.parameters.is_null() ? ordered_json::object() : call.parameters);
    elements.push_back(call.responseData.is_null() ? ordered_json::object() : call.responseData);
    // Invalid UTF-8 cannot come from QString, but a caller's JSON may hold it: replace, never throw mid-call.
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
