// The REST listener's reading of what a connection sends: the bytes are read as HTTP requests whether they come
// at once or in small pieces, with the same outcome either way, and every body is read as a call envelope or
// refused with a message, never with an exception. A call read from a body reads back the same once written
// as the client writes it.

#include "FuzzSupport.h"
#include "net/HttpRequestReader.h"
#include "net/RequestEnvelope.h"
#include "protocol/KorvexCall.h"
#include "protocol/ValueEscaping.h"

#include <string>
#include <vector>

namespace {

// A small body limit, so that refusals of large bodies are reached with small inputs.
constexpr std::size_t MaxBody = 4096;

// What reading the bytes gave: each request's method, target and body, then the refusal if there was one.
std::vector<std::string> readAll(std::string_view bytes, std::size_t pieceSize)
{
    HttpRequestReader reader(MaxBody);
    std::vector<std::string> outcome;
    std::size_t fed = 0;
    for (;;) {
        const HttpRequestReader::Step step = reader.next();
        if (step == HttpRequestReader::Step::Refused) {
            outcome.push_back("refused " + std::to_string(reader.refusal().status));
            return outcome;
        }
        if (step == HttpRequestReader::Step::Request) {
            HttpRequest request = reader.takeRequest();
            FuzzRequire(request.body.size() <= MaxBody, "a body over the limit was read");
            outcome.push_back(request.method.toStdString() + ' ' + request.target.toStdString() + '\n' +
                              request.body);
            continue;
        }
        FuzzRequire(reader.buffered() <= bytes.size(), "the reader holds more than it was given");
        if (fed == bytes.size())
            return outcome;
        const std::size_t piece = std::min(pieceSize, bytes.size() - fed);
        reader.feed(bytes.data() + fed, piece);
        fed += piece;
    }
}

void checkEnvelope(const std::string& body)
{
    const RequestReading reading = ReadRestEnvelope(body);
    const auto* request = std::get_if<DemoRequest>(&reading);
    if (request == nullptr) {
        FuzzRequire(!std::get<QString>(reading).isEmpty(), "an envelope was refused without a message", body);
        return;
    }
    KorvexCall call;
    call.hash = request->hash;
    call.method = request->method;
    call.parameters = request->parameters;
    call.responseData = request->responseData;
    const RequestReading again = ReadRestEnvelope(EscapeRequestBody(EnvelopeJson(call)));
    const auto* back = std::get_if<DemoRequest>(&again);
    FuzzRequire(back != nullptr, "the client's envelope of a call read from a body is refused", body);
    FuzzRequire(back->hash == request->hash && back->method == request->method &&
                    back->parameters == request->parameters && back->responseData == request->responseData,
                "a call changes on its way through the client's envelope", body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const std::vector<std::string> whole = readAll(bytes, bytes.size() + 1);
    const std::vector<std::string> pieces = readAll(bytes, 3);
    FuzzRequire(whole == pieces, "the requests read depend on how the bytes arrive", bytes);
    for (const std::string& request : whole) {
        const std::size_t headEnd = request.find('\n');
        if (headEnd != std::string::npos)
            checkEnvelope(request.substr(headEnd + 1));
    }
    // The body alone, as the fuzzer may well produce an envelope rather than a whole request.
    checkEnvelope(std::string(bytes));
    return 0;
}
