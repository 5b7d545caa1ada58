#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of tarvik-lens.
struct TAppArguments
{
    QString dataDir;       // --data-dir PATH; empty for the default (or the demo's) folder
    bool demo = false;     // --demo: the demo server inside the process and a demo data folder
    bool fullScreen = false; // -f or /f, any letter case
    QString screenshotDir; // --screenshot-dir DIR: save pictures of the screens there and quit
    QString error;         // why the arguments were refused; empty when they were accepted
    QString helpText;      // --help or --version: the text to print instead of starting
};

// Reads the arguments (the program's name first). -f and /f may stand anywhere.
[[nodiscard]] TAppArguments ParseAppArguments(const QStringList& arguments);
// True when the arguments ask for full screen: -f or /f in any letter case (the program's name first).
[[nodiscard]] bool WantsFullScreen(const QStringList& arguments);
