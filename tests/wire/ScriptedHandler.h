#pragma once

#include "erp/DemoRequest.h"
#include "protocol/ResultTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// A request handler for the server tests: it answers only the methods a test scripted, records every request
// it receives, and notes any other call as a deviation (answered with an error result), so that a test fails on
// a request it did not expect. Thread-safe, as the server calls it from its workers.
class ScriptedHandler final : public KorvexRequestHandler
{
public:
    // `method` is answered with `answer` (the JSON text of a result) every time it comes.
    void answer(const QString& method, std::string answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers[method] = std::move(answer);
    }
    // `method` makes the handler throw, as a broken handler would.
    void fail(const QString& method)
    {
        const std::lock_guard lock(m_mutex);
        m_failing.append(method);
    }
    void setDelay(std::chrono::milliseconds delay) { m_delayMs = delay.count(); }

    [[nodiscard]] AnswerText Answer(const DemoRequest& request) override
    {
        if (const long long delay = m_delayMs; delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const std::lock_guard lock(m_mutex);
        m_received.push_back(request);
        if (m_failing.contains(request.method))
            throw std::runtime_error("scripted failure");
        const auto found = m_answers.constFind(request.method);
        if (found != m_answers.cend())
            return *found;
        m_deviations.append(QStringLiteral("unexpected request %1").arg(request.method));
        return TTarvikResult::CreateError(QStringLiteral("unexpected request"))->ToJSON();
    }

    [[nodiscard]] std::vector<DemoRequest> received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
    [[nodiscard]] QString deviations() const
    {
        const std::lock_guard lock(m_mutex);
        return m_deviations.join(u'\n');
    }

private:
    mutable std::mutex m_mutex;
    QMap<QString, std::string> m_answers;
    QStringList m_failing;
    std::vector<DemoRequest> m_received;
    QStringList m_deviations;
    std::atomic<long long> m_delayMs{0};
};

// The JSON text of a string result, the simplest answer a handler gives.
inline std::string StringAnswer(const QString& text)
{
    return TTarvikResultString(text).ToJSON();
}
