#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>

// One HTTP/1.1 request as the REST listener serves it.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // as sent, percent-encoding included
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case, values trimmed
    std::string body;
    bool keepAlive = true;

    [[nodiscard]] QByteArray header(const QByteArray& lowerCaseName) const;
};

// Why bytes could not be read as a request: the status to answer with before closing the connection.
struct HttpRefusal
{
    int status = 400;
    QString message;
};

// Reads requests out of the bytes of one connection as they arrive: the head up to a size limit, then a body of
// Content-Length bytes up to the message limit. Input is hostile: anything else ends in a refusal, never in
// unbounded memory.
class HttpRequestReader final
{
public:
    static constexpr std::size_t MaxHeadBytes = std::size_t(64) << 10;
    static constexpr int MaxHeaders = 100;

    explicit HttpRequestReader(std::size_t maxBodyBytes) : m_maxBody(maxBodyBytes) {}

    void feed(const char* data, std::size_t size) { m_buffer.append(data, size); }
    // The next whole request, if the bytes fed so far hold one; its bytes are then consumed. A refusal is
    // final: the connection must answer it and close.
    enum class Step { NeedMore, Request, Refused };
    [[nodiscard]] Step next();

    [[nodiscard]] HttpRequest takeRequest() { return std::move(m_request); }
    [[nodiscard]] const HttpRefusal& refusal() const { return m_refusal; }
    // True once for a request whose head asked "Expect: 100-continue" and whose body is still to come.
    [[nodiscard]] bool takeContinueWanted();
    // Bytes fed and not yet consumed by a request.
    [[nodiscard]] std::size_t buffered() const { return m_buffer.size(); }

private:
    [[nodiscard]] Step refuse(int status, QString message);
    [[nodiscard]] Step readHead();

    std::size_t m_maxBody;
    std::string m_buffer;
    std::size_t m_scanned = 0; // how far the end of the head was looked for
    bool m_haveHead = false;
    bool m_continueWanted = false;
    std::size_t m_bodyLength = 0;
    HttpRequest m_request;
    HttpRefusal m_refusal;
};
