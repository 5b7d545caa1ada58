/*
 * Sends requests through the session's shared connection under a hash copied when the object is
 * built, so a later change to the session's hash does not reach an existing call object.
 */
#include "session/TSessionCall.h"

#include "session/TSession.h"

TSessionCall::TSessionCall(const TSession& ASession)
    : Hash(ASession.SessionHash), m_connection(ASession.SharedConnection())
{
}

std::unique_ptr<TTarvikResult> TSessionCall::Execute(const KorvexRequest& ARequest) const
{
    return m_connection->KorvexExecuteResult(Hash, ARequest.method, ARequest.parameters);
}

std::unique_ptr<TTarvikResult> TSessionCall::Execute(const KorvexRequest& ARequest,
                                                     std::optional<ordered_json> AResponseData) const
{
    return m_connection->KorvexExecuteResult(Hash, ARequest.method, ARequest.parameters, std::move(AResponseData));
}
