#pragma once

#include <cstddef>
#include <string>

// Reads the framed messages of the TCP transport out of the bytes of one connection as they arrive: four bytes
// of big-endian length, then the message. A length over the limit is refused before any of its bytes are held.
class TcpFrameReader final
{
public:
    explicit TcpFrameReader(std::size_t maxMessageBytes) : m_max(maxMessageBytes) {}

    // How many bytes the reader takes next: the rest of the header or of the message; 0 when a message is
    // ready or refused. Reading no more than this from the socket leaves the next message's bytes there.
    [[nodiscard]] std::size_t wanted() const;
    // Takes what it needs of the bytes and returns how many it took: it stops after a whole message, so that
    // the connection can answer one message before reading the next.
    std::size_t feed(const char* data, std::size_t size);

    enum class Step { NeedMore, Message, Oversized };
    // Whether a whole message is ready (take it), more bytes are needed, or the announced length is over the
    // limit (final: the connection must answer and close).
    [[nodiscard]] Step state() const;
    [[nodiscard]] std::string takeMessage();
    [[nodiscard]] std::size_t announcedLength() const { return m_length; }
    // Whether some bytes of a message (or of its header) have come in.
    [[nodiscard]] bool midMessage() const { return m_headerFill > 0; }

private:
    std::size_t m_max;
    char m_header[4] = {};
    std::size_t m_headerFill = 0;
    std::size_t m_length = 0;
    std::string m_message;
};
