// The handling of a reply body as KorvexExecuteResult does it: the answer is taken out of the body in place
// and turned into its result object, or the reply is rejected with a KorvexError.

#include "FuzzSupport.h"
#include "protocol/KorvexConnection.h"
#include "protocol/KorvexError.h"

#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = std::make_shared<const PaddedBuffer>(PaddedBuffer::fromBytes(FuzzBytes(data, size)));
    JsonText answer;
    try {
        answer = KorvexConnection::AnswerFromReply(body);
    } catch (const KorvexError&) {
        return 0;
    }
    // The decoders read the answer in place; it must lie inside its buffer with the padding behind it.
    FuzzRequire(answer.buffer() != nullptr, "the answer holds no buffer");
    const std::string_view text = answer.text();
    const char* begin = answer.buffer()->data();
    const char* end = begin + answer.buffer()->size();
    FuzzRequire(text.empty() || (text.data() >= begin && text.data() + text.size() <= end),
                "the answer is not inside its buffer");
    FuzzRequire(answer.readableCapacity() >= text.size() + PaddedBuffer::Padding,
                "the answer has less than the reader's padding behind it");

    try {
        const auto result = KorvexConnection::ResultFromAnswer(answer);
        FuzzRequire(result != nullptr, "ResultFromAnswer returned no result and no failure", answer.text());
    } catch (const KorvexError&) {
    }
    return 0;
}
