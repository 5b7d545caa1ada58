#include "protocol/TcpTransport.h"

#include "protocol/CallClock.h"

PaddedBuffer TcpTransport::Execute(const KorvexEndpoint& endpoint, const KorvexCall& call)
{
    std::lock_guard lock(m_callMutex);
    // The clock runs from here: waiting for the call before this one is no part of this call's time.
    CallClock clock(endpoint);
    clock.ThrowIfCancelledOrLate(); // cancelled before it began: nothing is sent
    m_dbx.Host = endpoint.host;
    m_dbx.Port = endpoint.port;
    // The socket belongs to this thread: it must be gone before the call returns, even when the call fails.
    struct CloseOnExit
    {
        TTarvikKorvexDBX& dbx;
        ~CloseOnExit() { dbx.Close(); }
    } closeOnExit{m_dbx};
    ordered_json parameters = call.parameters;
    ordered_json responseData = call.responseData;
    return m_dbx.OpenMethodsClient(clock, endpoint.maxAnswerBytes).Execute(call.hash, call.method, parameters,
                                                                            responseData);
}
