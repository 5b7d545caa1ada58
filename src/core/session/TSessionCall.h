#pragma once

#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"

#include <QString>

#include <memory>
#include <optional>

class KorvexConnection;
class TSession;

// What a request job needs of the session to call the server from its worker thread: the connection and the session
// hash, copied on the UI thread when the job is built. A work step that signs in changes Hash on its own copy; the
// job's ending step writes it back to the session on the UI thread.
class TSessionCall final
{
public:
    explicit TSessionCall(const TSession& ASession);

    // Sends one request with Hash and returns the decoded answer. Any thread.
    [[nodiscard]] std::unique_ptr<TTarvikResult> Execute(const KorvexRequest& ARequest) const;
    // The same with response data: the answer to a question of the server. A request without a parameter object
    // (a null one) sends {}.
    [[nodiscard]] std::unique_ptr<TTarvikResult> Execute(const KorvexRequest& ARequest,
                                                         std::optional<ordered_json> AResponseData) const;
    [[nodiscard]] KorvexConnection& Connection() const { return *m_connection; }

    QString Hash;

private:
    std::shared_ptr<KorvexConnection> m_connection;
};

// The answer as class T, or null when it is of another class.
template <typename T>
[[nodiscard]] std::unique_ptr<T> ResultAs(std::unique_ptr<TTarvikResult>& AResult)
{
    if (!dynamic_cast<T*>(AResult.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(AResult.release()));
}
