/*
 * Writes one JSON line per answered or refused request. Each line is built without the lock and
 * only the write is serialized, so lines from different threads never interleave; nothing is
 * written unless open has succeeded.
 */
#include "net/RequestLog.h"

#include <QDateTime>

#include <cmath>

bool RequestLog::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    // Append keeps the lines of earlier runs; on failure the reason goes to error only when the
    // caller passed one.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (error != nullptr)
            *error = QStringLiteral("Cannot open the log file %1 (%2).").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void RequestLog::write(const RequestLogEntry& entry)
{
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    line["transport"] = entry.transport.toStdString();
    if (entry.request != nullptr) {
        line["hash"] = entry.request->hash.toStdString();
        line["method"] = entry.request->method.toStdString();
        // A copy, so masking leaves the request itself untouched; only a top-level key spelled
        // exactly "Password" is masked.
        nlohmann::ordered_json parameters = entry.request->parameters;
        if (parameters.is_object() && parameters.contains("Password"))
            parameters["Password"] = "***";
        line["parameters"] = std::move(parameters);
        line["responseData"] = entry.request->responseData;
    }
    if (!entry.dataType.isEmpty())
        line["dataType"] = entry.dataType.toStdString();
    if (!entry.error.isEmpty())
        line["error"] = entry.error.toStdString();
    line["bytes"] = entry.bytes;
    // Rounds to two decimals: 12.3456 becomes 1234.56, rounds to 1235 and divides back to 12.35.
    line["ms"] = std::round(entry.milliseconds * 100.0) / 100.0;
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');

    const std::lock_guard lock(m_mutex);
    // An unopened log drops the line silently.
    if (!m_file.isOpen())
        return;
    m_file.write(text.data(), qint64(text.size()));
    m_file.flush();
}
