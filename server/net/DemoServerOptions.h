#pragma once

#include "erp/DemoErpOptions.h"

#include <QString>

#include <chrono>

// Where and how the demo server listens. A port of 0 takes any free port (tests, the client's --demo).
struct DemoServerOptions
{
    QString host = QStringLiteral("127.0.0.1");
    quint16 restPort = 8211;
    quint16 tcpPort = 8212;
    QString tlsCertFile; // PEM; with tlsKeyFile, REST is served over HTTPS
    QString tlsKeyFile;
    bool tlsSelfSigned = false; // a throwaway certificate made at start, REST over HTTPS
    std::chrono::milliseconds latency{0};
    QString logFile; // one JSON line per request; empty for none
    DemoErpOptions erp;
};
