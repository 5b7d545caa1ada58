#pragma once

#include "protocol/JsonText.h"
#include "protocol/KorvexCall.h"

#include <QString>

#include <chrono>

// The largest answer accepted from a server; anything bigger fails before it is held in memory.
inline constexpr std::size_t MaxAnswerBytes = std::size_t(256) << 20;

// Where and how to reach the server for one call.
struct KorvexEndpoint
{
    QString scheme; // "http" or "https" for REST
    QString host;
    QString port;
    std::chrono::milliseconds timeout{60000};
};

// Carries one call to the server and brings back the whole reply body ({"result": [...]} or {"error": ...}).
// Fails with a KorvexError on every transport failure. One call at a time: implementations serialise calls.
class KorvexTransport
{
public:
    virtual ~KorvexTransport() = default;
    [[nodiscard]] virtual PaddedBuffer Execute(const KorvexEndpoint& endpoint, const KorvexCall& call) = 0;
};
