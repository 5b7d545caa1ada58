#pragma once

#include "protocol/JsonText.h"
#include "protocol/KorvexCall.h"
#include "protocol/KorvexCancellation.h"

#include <QString>

#include <chrono>
#include <memory>

// The largest answer accepted from a server; anything bigger fails before it is held in memory.
inline constexpr std::size_t MaxAnswerBytes = std::size_t(256) << 20;

// The longest a call may go without a byte moving either way; every byte restarts it.
inline constexpr std::chrono::milliseconds DefaultIdleTimeout{60000};
// The longest a call may take in all, however steadily its bytes come: long enough for a 20,000-row browse on a
// slow line, short enough that a server dripping its answer cannot hold the user for ever.
inline constexpr std::chrono::milliseconds DefaultCallDeadline{std::chrono::minutes(10)};

// Where and how to reach the server for one call.
struct KorvexEndpoint
{
    QString scheme; // "http" or "https" for REST
    QString host;
    QString port;
    std::chrono::milliseconds timeout{DefaultIdleTimeout}; // idle: the longest nothing may move
    std::chrono::milliseconds deadline{DefaultCallDeadline}; // the longest the whole call may take
    std::shared_ptr<KorvexCancellation> cancellation;         // null: the call cannot be cancelled
    std::size_t maxAnswerBytes = MaxAnswerBytes;

    // "host:port", as failure messages name the server.
    [[nodiscard]] QString server() const { return host + u':' + port; }
};

// Carries one call to the server and brings back the whole reply body ({"result": [...]} or {"error": ...}).
// Fails with a KorvexError on every transport failure. One call at a time: implementations serialise calls.
// A call reaches the server at most once: no transport sends it again on its own, whatever happened to the
// connection, since a repeated call may run an action on the server twice.
class KorvexTransport
{
public:
    virtual ~KorvexTransport() = default;
    [[nodiscard]] virtual PaddedBuffer Execute(const KorvexEndpoint& endpoint, const KorvexCall& call) = 0;
};
