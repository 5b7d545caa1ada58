/*
 * Runs korvex-call inside the test process and keeps what it printed: RunTool goes through the
 * tool's entry with a command line, while RunOptions runs options already parsed over a connection
 * the test supplies. Both capture standard output and error in string streams and read them back
 * as UTF-8 text.
 */
#pragma once

#include "CallRunner.h"

#include <initializer_list>
#include <QString>
#include <QStringList>
#include <sstream>

// What one run of korvex-call printed and returned.
struct CallRun
{
    int status = -1;
    QString out;
    QString err;
};

// A command line written as UTF-8 literals.
inline QStringList Args(std::initializer_list<const char*> arguments)
{
    QStringList list;
    for (const char* argument : arguments)
        list.append(QString::fromUtf8(argument));
    return list;
}

inline CallRun RunTool(const QStringList& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CallRun run;
    run.status = KorvexCallMain(arguments, out, err);
    run.out = QString::fromStdString(out.str());
    run.err = QString::fromStdString(err.str());
    return run;
}

inline CallRun RunOptions(const CallOptions& options, KorvexConnection* connection)
{
    std::ostringstream out;
    std::ostringstream err;
    CallRun run;
    // The connection pointer is only passed on; the harness neither creates nor deletes it.
    run.status = RunKorvexCall(options, out, err, connection);
    run.out = QString::fromStdString(out.str());
    run.err = QString::fromStdString(err.str());
    return run;
}
