#pragma once

#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

// Reading what a call carries: its parameters and the row a client picked in a transport browse.
namespace DemoFeatures {

// The parameter `key` as text: a string as it is, a number in its JSON form, anything else (or none) empty.
[[nodiscard]] QString ParameterText(const nlohmann::ordered_json& parameters, const QString& key);
[[nodiscard]] bool HasParameter(const nlohmann::ordered_json& parameters, const QString& key);
// True when the response data is a non-empty array: the answer to a transport-browse question.
[[nodiscard]] bool HasPickedRow(const nlohmann::ordered_json& responseData);

// The row a client picked: [{"field": "plain text", ...}], field names compared without regard to case.
struct PickedRow
{
    QHash<QString, QString> values; // lower-case field name -> text
    QString error;                  // set when the response data is not one such row

    [[nodiscard]] bool has(const QString& field) const { return values.contains(field.toLower()); }
    [[nodiscard]] QString value(const QString& field) const { return values.value(field.toLower()); }
};
[[nodiscard]] PickedRow ReadPickedRow(const nlohmann::ordered_json& responseData);

} // namespace DemoFeatures
