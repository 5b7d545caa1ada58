#pragma once

#include "protocol/AnswerBuffer.h"
#include "protocol/CallClock.h"
#include "protocol/CertificatePolicy.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// What came back for one HTTP request.
struct HttpAnswer
{
    int status = 0;
    QString reason;
    PaddedBuffer body;
    QUrl redirectTo; // where a 3xx with a Location sends the call; empty otherwise
};

// One HTTP/1.1 POST with libcurl on the calling thread, within the limits of its call's clock, on a connection
// of its own that is closed afterwards. The connection is never one used before: libcurl sends a request again
// when a reused connection turns out to have been closed by the server, and a call must reach the server at
// most once. Nothing else makes it send twice, since nothing here follows redirects or retries.
class HttpExchange final
{
public:
    HttpExchange(QUrl url, const QByteArray& body, CallClock& clock, std::size_t limit,
                 std::shared_ptr<CertificatePolicy> policy);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Sends the request and reads the answer whole; fails with a KorvexError.
    [[nodiscard]] HttpAnswer Run();

    // The transfer's callbacks (libcurl calls them with this object).
    std::size_t OnHeader(const char* line, std::size_t size);
    std::size_t OnBody(const char* bytes, std::size_t size);
    int OnProgress(std::int64_t downloaded, std::int64_t uploaded);

private:
    struct Handles;

    [[nodiscard]] QString server() const;
    [[nodiscard]] QString failureMessage(int code) const;

    QUrl m_url;
    const QByteArray& m_body;
    CallClock& m_clock;
    std::shared_ptr<CertificatePolicy> m_policy;
    AnswerBuffer m_answer;
    std::unique_ptr<Handles> m_handles;

    int m_status = 0;
    QString m_reason;
    bool m_compressed = false;
    std::int64_t m_uploaded = 0;
    std::size_t m_headBytes = 0; // of every response head, interim ones included
    std::optional<QString> m_failure; // a limit the answer broke, found in a callback
    char m_errorText[256] = {};
};
