/*
 * Reads request parameters as text, so callers need not care whether the client sent a string, a
 * number or a boolean. Also checks whether the response data carries an answer.
 */
#include "erp/DemoRequestParams.h"

namespace DemoRequestParams {

QString Text(const DemoRequest& request, const char* key)
{
    if (!request.parameters.is_object())
        return {};
    const auto found = request.parameters.find(key);
    if (found == request.parameters.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Integers are read before other numbers, so a large whole value keeps all its digits instead
    // of going through a double.
    if (found->is_number_integer())
        return QString::number(found->get<long long>());
    if (found->is_number())
        return QString::number(found->get<double>());
    if (found->is_boolean())
        return found->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

bool Has(const DemoRequest& request, const char* key)
{
    // A key whose value is "", null, an array or an object counts as absent.
    return request.parameters.is_object() && request.parameters.contains(key) && !Text(request, key).isEmpty();
}

std::optional<int> Count(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "-3" and "1.5" give nullopt.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

bool HasResponse(const DemoRequest& request)
{
    const auto& data = request.responseData;
    return !(data.is_null() || (data.is_object() && data.empty()));
}

} // namespace DemoRequestParams
