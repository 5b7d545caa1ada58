#pragma once

#include "erp/DemoRequest.h"

#include <QFile>
#include <QString>

#include <mutex>
#include <optional>

// What the log says about one request: the call (none when it was refused before it could be read), what the
// answer was, or why the request was refused.
struct RequestLogEntry
{
    QString transport; // "rest" or "tcp"
    const DemoRequest* request = nullptr;
    QString dataType;  // of the answer, e.g. "tdtBrowse"
    std::size_t bytes = 0;
    double milliseconds = 0;
    QString error;     // set when the request was refused or the handler failed
};

// The request log of the demo server: one JSON object per line, appended and flushed as each request is
// answered, from whichever thread answered it. Passwords in the parameters are masked.
class RequestLog final
{
public:
    [[nodiscard]] bool open(const QString& path, QString* error);
    void write(const RequestLogEntry& entry);

private:
    std::mutex m_mutex;
    QFile m_file;
};
