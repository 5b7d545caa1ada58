#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// One request as the loopback server received it, with when it arrived and when its answer went out, so tests
// can check the bytes a client sent and the order of calls on the wire.
struct RecordedRequest final
{
    QByteArray method;
    QByteArray target; // as written on the request line, not decoded
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order received, names as spelled by the client
    QByteArray body;
    int connection = 0;      // 1-based number of the TCP connection the request came by
    bool unexpected = false; // no answer was scripted for it, or it was not a request the server understands
    qint64 startedNs = -1;   // first byte of the request received, on the server's clock
    qint64 answeredNs = -1;  // last byte of the answer handed to the socket; -1 while unanswered

    // The value of the first header of that name in any letter case; a null array when there is none.
    [[nodiscard]] QByteArray header(QByteArrayView name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
    [[nodiscard]] qsizetype headerCount(QByteArrayView name) const
    {
        qsizetype count = 0;
        for (const auto& header : headers)
            count += header.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return count;
    }
};
