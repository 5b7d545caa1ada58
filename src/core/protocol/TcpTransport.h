#pragma once

#include "protocol/KorvexTransport.h"
#include "protocol/TTarvikKorvexDBX.h"

#include <mutex>

// The TCP transport: each call opens the connection component anew to the endpoint's host and port, sends the
// call through a new methods client and closes the connection before returning. Blocking on the calling
// thread, whichever it is; calls are serialised.
class TcpTransport final : public KorvexTransport
{
public:
    TcpTransport() = default;

    [[nodiscard]] PaddedBuffer Execute(const KorvexEndpoint& endpoint, const KorvexCall& call) override;

private:
    std::mutex m_callMutex; // one call at a time on the connection
    TTarvikKorvexDBX m_dbx;
};
