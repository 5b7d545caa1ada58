#pragma once

#include <QString>

#include <chrono>

// What shapes the demo ERP: everything in it follows from these values.
struct DemoErpOptions
{
    quint32 seed = 1;
    int rows = 20000;                              // records of the big browse (issued invoices)
    std::chrono::seconds sessionTimeout{1800};     // a session unused this long answers with a relogin
    QString userInfoVersion = QStringLiteral("1"); // the "Version" row of "GetUserInfo"
};
