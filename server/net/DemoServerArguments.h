#pragma once

#include "net/DemoServerOptions.h"

#include <QString>
#include <QStringList>

#include <variant>

// The command line of korvex-demo-server: options to run with, a request for the usage text, or what is wrong.
struct DemoServerUsage
{
    QString text;
};
struct DemoServerArgumentError
{
    QString message;
};
using DemoServerArguments = std::variant<DemoServerOptions, DemoServerUsage, DemoServerArgumentError>;

// Reads the arguments that follow the program name.
[[nodiscard]] DemoServerArguments ParseDemoServerArguments(const QStringList& arguments);
[[nodiscard]] QString DemoServerUsageText();
