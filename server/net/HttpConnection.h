#pragma once

#include "net/HttpRequestReader.h"
#include "net/ServerConnection.h"

// A REST connection: HTTP/1.1 with keep-alive, one POST of the call envelope per request to
// /datasnap/rest/TTarvikMethods/"Execute" (the quotes raw or as %22). A malformed envelope is answered with 500
// and {"error": ...}, another path with 404; bytes that are no HTTP request end the connection after a
// refusal.
class HttpConnection final : public ServerConnection
{
    Q_OBJECT
public:
    HttpConnection(DemoServerCore& core, quint64 id, QTcpSocket* socket);

    // The path of the call resource once percent-decoded.
    static constexpr std::string_view ExecutePath = "/datasnap/rest/TTarvikMethods/\"Execute\"";

protected:
    void readInput() override;
    void deliver(AnswerOutcome outcome) override;

private:
    void handle(HttpRequest request);
    // Sends a reply whose body is the concatenation of `body` (the pieces are not joined, so a large answer is
    // never copied).
    void reply(int status, std::vector<AnswerText> body, bool close, const char* extraHeaders = "");

    HttpRequestReader m_reader;
    bool m_keepAlive = true;
};
