#include "protocol/TcpTransport.h"

PaddedBuffer TcpTransport::Execute(const KorvexEndpoint& endpoint, const KorvexCall& call)
{
    std::lock_guard lock(m_callMutex);
    m_dbx.Host = endpoint.host;
    m_dbx.Port = endpoint.port;
    m_dbx.Timeout = endpoint.timeout;
    // The socket belongs to this thread: it must be gone before the call returns, even when the call fails.
    struct CloseOnExit
    {
        TTarvikKorvexDBX& dbx;
        ~CloseOnExit() { dbx.Close(); }
    } closeOnExit{m_dbx};
    ordered_json parameters = call.parameters;
    ordered_json responseData = call.responseData;
    return m_dbx.OpenMethodsClient().Execute(call.hash, call.method, parameters, responseData);
}
