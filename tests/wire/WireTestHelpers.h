#pragma once

#include "LoopbackHttpServer.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"

#include <memory>
#include <optional>
#include <QString>

// Helpers of the wire tests: a REST connection set up as a profile pointing at the loopback server would set
// it, and the message a call failed with.
namespace WireTest {

inline std::unique_ptr<KorvexConnection> restConnectionTo(const LoopbackHttpServer& server,
                                                          const QString& scheme = QStringLiteral("HTTP"))
{
    auto connection = std::make_unique<KorvexConnection>();
    connection->LoginProtocol = TTALNLoginProtocol::tlpRest;
    connection->LoginHTTP = scheme;
    connection->LoginHost = LoopbackHttpServer::host();
    connection->LoginPort = QString::number(server.port());
    // Generous, so a busy machine never fails a test that is not about time-outs; those set their own.
    connection->setTimeout(std::chrono::seconds(10));
    return connection;
}

// Where a transport called directly reaches the loopback server, as the connection would fill it in.
inline KorvexEndpoint endpointOf(const LoopbackHttpServer& server, const QString& scheme = QStringLiteral("http"))
{
    KorvexEndpoint endpoint;
    endpoint.scheme = scheme;
    endpoint.host = LoopbackHttpServer::host();
    endpoint.port = QString::number(server.port());
    endpoint.timeout = std::chrono::seconds(10);
    return endpoint;
}

// What failureOf gives for a call that did not fail; no message of the client reads like this.
inline const QString Succeeded = QStringLiteral("(the call succeeded)");

// The KorvexError message a call failed with, or Succeeded. Any other exception escapes and fails the test.
template <typename Call> QString failureOf(Call&& call)
{
    try {
        call();
    } catch (const KorvexError& error) {
        return error.message();
    }
    return Succeeded;
}

// The KorvexError a call failed with, or nullopt when it succeeded.
template <typename Call> std::optional<KorvexError> errorOf(Call&& call)
{
    try {
        call();
    } catch (const KorvexError& error) {
        return error;
    }
    return std::nullopt;
}

// The answer text of a call, or "KorvexError: <message>" when it failed: a failing call then shows in
// QCOMPARE and ends one test, where an escaping exception would end the whole test program.
template <typename Call> QByteArray answerOf(Call&& call)
{
    try {
        return call().toByteArray();
    } catch (const KorvexError& error) {
        return "KorvexError: " + error.message().toUtf8();
    }
}

} // namespace WireTest

// Ends a test whose server saw a request nobody scripted or kept answers nobody asked for.
#define WIRE_VERIFY_AS_SCRIPTED(server)                                                                      \
    QVERIFY2((server).deviations().isEmpty(), qPrintable((server).deviations()))
