/*
 * Turns the JSON a call carries into Qt text. Single parameters are read by key. The one-row
 * answer that a client sends back from a transport browse becomes a field map in which case does
 * not matter.
 */
#include "erp/features/RequestValues.h"

using namespace Qt::StringLiterals;

namespace DemoFeatures {

QString ParameterText(const nlohmann::ordered_json& parameters, const QString& key)
{
    if (!parameters.is_object())
        return {};
    const auto found = parameters.find(key.toStdString());
    if (found == parameters.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Numbers keep their JSON spelling, so 5 gives "5" and 2.5 gives "2.5". Booleans, objects and
    // arrays give empty text.
    if (found->is_number())
        return QString::fromStdString(found->dump());
    return {};
}

bool HasParameter(const nlohmann::ordered_json& parameters, const QString& key)
{
    return parameters.is_object() && parameters.contains(key.toStdString());
}

bool HasPickedRow(const nlohmann::ordered_json& responseData)
{
    return responseData.is_array() && !responseData.empty();
}

PickedRow ReadPickedRow(const nlohmann::ordered_json& responseData)
{
    PickedRow row;
    // Anything but an array of exactly one object is refused, and the error quotes at most 200
    // characters of the received JSON.
    if (!responseData.is_array() || responseData.size() != 1 || !responseData.front().is_object()) {
        row.error = u"Odpověď klienta není jeden vybraný řádek: %1"_s.arg(
            QString::fromStdString(responseData.dump()).left(200));
        return row;
    }
    for (const auto& [name, value] : responseData.front().items()) {
        QString text;
        if (value.is_string())
            text = QString::fromStdString(value.get<std::string>());
        else if (!value.is_null())
            text = QString::fromStdString(value.dump());
        // Names are stored lower-cased so that PickedRow::has and value find them. A JSON null
        // becomes empty text.
        row.values.insert(QString::fromStdString(name).toLower(), text);
    }
    return row;
}

} // namespace DemoFeatures
