/*
 * Splits the byte stream into frames: a four-byte header, then exactly as many bytes as it
 * announces. m_headerFill, m_length and m_message carry that state between feeds; state and wanted
 * derive from them, and takeMessage resets them for the next frame.
 */
#include "net/TcpFrameReader.h"

#include "protocol/TcpFrame.h"

#include <algorithm>

std::size_t TcpFrameReader::feed(const char* data, std::size_t size)
{
    std::size_t taken = 0;
    if (m_headerFill < TcpFrame::HeaderBytes) {
        const std::size_t part = std::min(size, TcpFrame::HeaderBytes - m_headerFill);
        std::copy_n(data, part, m_header + m_headerFill);
        m_headerFill += part;
        taken += part;
        // A header split across reads is kept and completed by the next feed.
        if (m_headerFill < TcpFrame::HeaderBytes)
            return taken;
        // Big-endian, so the header bytes 00 00 01 00 announce 256.
        m_length = TcpFrame::ReadLength(m_header);
        m_message.clear();
        // Once the length is over the limit no message byte is taken; the reader stays Oversized,
        // and wanted returns 0.
        if (m_length > m_max)
            return taken;
        // Room for the message as announced, but not more than a little at first: an announcement costs
        // nothing to send.
        m_message.reserve(std::min(m_length, std::size_t(16) << 20));
    }
    if (m_length > m_max)
        return taken;
    // Takes at most the rest of the message; any bytes beyond it are left for the caller. A length
    // of 0 takes nothing and is at once a whole message.
    const std::size_t part = std::min(size - taken, m_length - m_message.size());
    m_message.append(data + taken, part);
    return taken + part;
}

std::size_t TcpFrameReader::wanted() const
{
    if (m_headerFill < TcpFrame::HeaderBytes)
        return TcpFrame::HeaderBytes - m_headerFill;
    if (m_length > m_max)
        return 0;
    return m_length - m_message.size();
}

TcpFrameReader::Step TcpFrameReader::state() const
{
    if (m_headerFill < TcpFrame::HeaderBytes)
        return Step::NeedMore;
    if (m_length > m_max)
        return Step::Oversized;
    return m_message.size() == m_length ? Step::Message : Step::NeedMore;
}

std::string TcpFrameReader::takeMessage()
{
    // Resetting the header fill makes the next feed start a new header.
    m_headerFill = 0;
    m_length = 0;
    return std::move(m_message);
}
