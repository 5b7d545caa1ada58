#pragma once

#include <QString>

#include <vector>

// The ERP working parameters a session keeps ("GetSystemParameters"): twelve of them, ten changed by picking
// one of a list of choices ("Change" + name), two dates changed by "SetDateOfTPV" and "SetAssetsDate".
namespace DemoFeatures {

struct SystemParameterChoice
{
    int id = 0;
    QString name;        // the value "GetSystemParameters" shows once it is chosen
    QString description;
};

struct SystemParameter
{
    QString name;    // the field of "GetSystemParameters", and what follows "Change"
    QString caption; // the title of the list of choices
    QString initialValue;
    std::vector<SystemParameterChoice> choices; // empty for the two dates
};

// The twelve parameters in the order of the "GetSystemParameters" fields.
[[nodiscard]] const std::vector<SystemParameter>& SystemParameterCatalog();
// Null for a name that is not one of the twelve (compared exactly).
[[nodiscard]] const SystemParameter* FindSystemParameter(const QString& name);

} // namespace DemoFeatures
