// The TCP listener's reading of what a connection sends: frames are read the same whether the bytes come at
// once or byte by byte, an announced length over the limit is refused before its bytes are held, and every
// message is read as a call or refused with a message. A call read from a message reads back the same once
// written as the client writes it.

#include "FuzzSupport.h"
#include "net/RequestEnvelope.h"
#include "net/TcpFrameReader.h"
#include "protocol/TcpFrame.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t MaxMessage = 4096;

std::vector<std::string> readAll(std::string_view bytes, std::size_t pieceSize)
{
    TcpFrameReader reader(MaxMessage);
    std::vector<std::string> messages;
    std::size_t fed = 0;
    for (;;) {
        switch (reader.state()) {
        case TcpFrameReader::Step::Oversized:
            FuzzRequire(reader.announcedLength() > MaxMessage, "a length within the limit was refused");
            messages.push_back("oversized");
            return messages;
        case TcpFrameReader::Step::Message:
            messages.push_back(reader.takeMessage());
            FuzzRequire(messages.back().size() <= MaxMessage, "a message over the limit was read");
            continue;
        case TcpFrameReader::Step::NeedMore: break;
        }
        if (fed == bytes.size())
            return messages;
        const std::size_t piece = std::min({pieceSize, bytes.size() - fed, reader.wanted()});
        FuzzRequire(piece > 0, "the reader wants nothing while it needs more");
        const std::size_t taken = reader.feed(bytes.data() + fed, piece);
        FuzzRequire(taken == piece, "the reader did not take what it wanted");
        fed += taken;
    }
}

void checkMessage(const std::string& message)
{
    const RequestReading reading = ReadTcpRequest(message);
    const auto* request = std::get_if<DemoRequest>(&reading);
    if (request == nullptr) {
        FuzzRequire(!std::get<QString>(reading).isEmpty(), "a message was refused without a message", message);
        return;
    }
    const RequestReading again = ReadTcpRequest(
        TcpFrame::RequestJson(request->hash, request->method, request->parameters, request->responseData));
    const auto* back = std::get_if<DemoRequest>(&again);
    FuzzRequire(back != nullptr, "the client's message of a call read from a message is refused", message);
    FuzzRequire(back->hash == request->hash && back->method == request->method &&
                    back->parameters == request->parameters && back->responseData == request->responseData,
                "a call changes on its way through the client's message", message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const std::vector<std::string> whole = readAll(bytes, bytes.size() + 1);
    FuzzRequire(whole == readAll(bytes, 1), "the messages read depend on how the bytes arrive", bytes);
    for (const std::string& message : whole) {
        if (message != "oversized")
            checkMessage(message);
    }
    checkMessage(std::string(bytes));
    return 0;
}
