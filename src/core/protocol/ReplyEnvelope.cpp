/*
 * Classifies a reply body as the server's answer, its error, or unreadable, without copying it:
 * the answer is a JsonText view into the same shared buffer. `readReply` walks the root object's
 * members in order. The first "result" decides at once, while an "error" is only remembered and
 * reported if no result appears. Read turns any KorvexError thrown by the JSON reader into an
 * Unreadable envelope carrying its message.
 */
#include "protocol/ReplyEnvelope.h"

#include "protocol/detail/JsonReading.h"

namespace {

ReplyEnvelope unreadable(const QString& message)
{
    return {ReplyEnvelope::Kind::Unreadable, {}, message};
}

ReplyEnvelope readReply(const std::shared_ptr<const PaddedBuffer>& body)
{
    using namespace JsonReading;
    const JsonText reply(body);
    // A body of only whitespace is reported as empty before the parser sees it.
    if (reply.text().find_first_not_of(" \t\r\n") == std::string_view::npos)
        return unreadable(QStringLiteral("The server sent an empty answer."));
    Document document(reply);
    od::object root = document.rootObject("the reply");
    std::string_view error;
    bool haveError = false;
    for (auto memberResult : root) {
        od::field member = take(std::move(memberResult), "the reply");
        const std::string_view key = take(member.unescaped_key(), "the reply");
        if (key == "result") {
            od::array results;
            if (member.value().get_array().get(results))
                return unreadable(QStringLiteral("The \"result\" of the server's reply is not an array."));
            for (auto element : results) {
                // The first element is the answer; any others are ignored.
                const std::string_view answer = rawText(take(std::move(element), "the result"), "the result");
                // The answer shares ownership of `body`, so it stays valid after the caller drops
                // its own pointer.
                return {ReplyEnvelope::Kind::Answer, JsonText(body, answer), {}};
            }
            return unreadable(QStringLiteral("The server's reply holds an empty result."));
        }
        if (key == "error") {
            // The raw JSON text of the value is kept, whatever its type, and a later "error"
            // member replaces an earlier one.
            error = rawText(member.value(), "the error");
            haveError = true;
        }
    }
    if (haveError)
        return {ReplyEnvelope::Kind::ServerError, {}, utf8(error)};
    return unreadable(QStringLiteral("The server's reply has neither a result nor an error."));
}

} // namespace

ReplyEnvelope ReplyEnvelope::Read(std::shared_ptr<const PaddedBuffer> body)
{
    try {
        return readReply(body);
    } catch (const KorvexError& error) {
        // The reader fails with a message on malformed JSON; here that is one more way of being unreadable.
        return unreadable(error.message());
    }
}
