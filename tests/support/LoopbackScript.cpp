/*
 * Keeps the loopback server's script and its record behind one mutex, so the server's thread and
 * the test's thread can share them. The server's side numbers connections with openConnection,
 * passes each complete request to take or each unreadable one to recordMalformed, and stamps the
 * answer's time with markAnswered using the index take returned. The test's side reads copies and
 * counts, and waitForRequests sleeps on the condition that both recording methods signal.
 */
#include "LoopbackScript.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

LoopbackScript::LoopbackScript()
{
    // Started here, so every nowNs value, and every time in the record, counts from the script's
    // construction.
    m_clock.start();
}

void LoopbackScript::enqueue(ScriptedAnswer answer)
{
    const QMutexLocker lock(&m_mutex);
    m_answers.push_back(std::move(answer));
}

qsizetype LoopbackScript::take(RecordedRequest request, ScriptedAnswer& answer)
{
    const QMutexLocker lock(&m_mutex);
    // Answers are taken first in, first out; with none left the request still gets an answer
    // rather than none.
    if (m_answers.empty()) {
        // Answered with an error the client reports, so the failing call also names the cause.
        answer = ScriptedAnswer::status(
            599, QByteArrayLiteral("{\"error\":\"loopback server: no answer scripted for this request\"}"));
        // Flagged on the request and on the script, so a test sees it both in requests() and in
        // hadUnexpectedRequest().
        request.unexpected = true;
        m_unexpected = true;
    } else {
        answer = std::move(m_answers.front());
        m_answers.pop_front();
    }
    // Scripted or not, every request is recorded, so requestCount includes the unexpected ones.
    m_requests.append(std::move(request));
    m_requestArrived.wakeAll();
    // Nothing here removes from the record, so the index stays valid for markAnswered later.
    return m_requests.size() - 1;
}

void LoopbackScript::recordMalformed(RecordedRequest request)
{
    const QMutexLocker lock(&m_mutex);
    request.unexpected = true;
    m_unexpected = true;
    m_requests.append(std::move(request));
    m_requestArrived.wakeAll();
}

void LoopbackScript::markAnswered(qsizetype index)
{
    const QMutexLocker lock(&m_mutex);
    // The index is not checked and must be one that take returned; requests from recordMalformed
    // get no index and keep answeredNs at -1.
    m_requests[index].answeredNs = nowNs();
}

int LoopbackScript::openConnection()
{
    const QMutexLocker lock(&m_mutex);
    // Pre-increment makes the numbers 1-based: the first connection gets 1, as
    // RecordedRequest.connection expects.
    return ++m_connections;
}

QList<RecordedRequest> LoopbackScript::requests() const
{
    const QMutexLocker lock(&m_mutex);
    // A copy, so the test can read it while the server keeps appending.
    return m_requests;
}

qsizetype LoopbackScript::requestCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

bool LoopbackScript::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) const
{
    // The deadline is fixed before the lock is taken, so time spent waiting for the mutex counts
    // against the timeout.
    const QDeadlineTimer deadline(timeout);
    QMutexLocker lock(&m_mutex);
    // A loop, because a wake can come while fewer requests than wanted are recorded: with count 3
    // and one recorded, the wake for the second waits again and the wake for the third ends it. A
    // count of 0 returns true at once.
    while (m_requests.size() < count) {
        // On timeout the size is checked once more, as a request may have been recorded just as
        // the wait ran out.
        if (!m_requestArrived.wait(&m_mutex, deadline))
            return m_requests.size() >= count;
    }
    return true;
}

bool LoopbackScript::hadUnexpectedRequest() const
{
    const QMutexLocker lock(&m_mutex);
    return m_unexpected;
}

qsizetype LoopbackScript::pendingAnswers() const
{
    const QMutexLocker lock(&m_mutex);
    return qsizetype(m_answers.size());
}

int LoopbackScript::connectionCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_connections;
}
