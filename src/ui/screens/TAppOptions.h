#pragma once

#include <QString>

// How the program was started: where its data folder is, whether the window fills the screen, and the demo server
// running inside the program when it was started with --demo.
struct TAppOptions
{
    QString dataFolder;      // the folder holding profiles, texts, settings and icons
    QString programFilePath; // names the settings file; the running program's path when empty
    bool fullScreen = false;
    // The in-process demo server (empty host otherwise).
    QString demoHost;
    quint16 demoRestPort = 0;
    quint16 demoTcpPort = 0;
};
