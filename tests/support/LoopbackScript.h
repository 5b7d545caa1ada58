#pragma once

#include "RecordedRequest.h"
#include "ScriptedAnswer.h"

#include <chrono>
#include <deque>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

// The answers the loopback server is to play and the requests it received, shared between the test's thread
// and the server's thread.
class LoopbackScript final
{
public:
    LoopbackScript();

    void enqueue(ScriptedAnswer answer);
    // Records a complete request and hands out the answer it gets: the next one scripted, or, when none is
    // left, a 599 that also marks the request unexpected. Returns the request's index in the record.
    [[nodiscard]] qsizetype take(RecordedRequest request, ScriptedAnswer& answer);
    // Records bytes the server could not read as a request; the test fails on them like on an unexpected one.
    void recordMalformed(RecordedRequest request);
    void markAnswered(qsizetype index);
    [[nodiscard]] int openConnection();

    // Nanoseconds since the server started; every time in the record is on this clock.
    [[nodiscard]] qint64 nowNs() const { return m_clock.nsecsElapsed(); }

    [[nodiscard]] QList<RecordedRequest> requests() const;
    [[nodiscard]] qsizetype requestCount() const;
    [[nodiscard]] bool waitForRequests(qsizetype count, std::chrono::milliseconds timeout) const;
    [[nodiscard]] bool hadUnexpectedRequest() const;
    [[nodiscard]] qsizetype pendingAnswers() const;
    [[nodiscard]] int connectionCount() const;

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_requestArrived;
    QElapsedTimer m_clock;
    std::deque<ScriptedAnswer> m_answers;
    QList<RecordedRequest> m_requests;
    int m_connections = 0;
    bool m_unexpected = false;
};
