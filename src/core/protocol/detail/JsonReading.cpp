/*
 * Opens answers, and nested slices of them, with pooled simdjson On-Demand parsers and reads typed
 * members. Every library error or wrong type becomes a KorvexError whose message names what was
 * being read. Document and SliceDocument take a parser from ParserPool when built and give it back
 * when destroyed, after dropping their document, so parsers are reused across answers while a
 * janitor thread frees large ones soon after. The read* functions check a value's JSON type before
 * converting it, and readText decodes strings straight into UTF-16 from the answer's bytes when it
 * can.
 */
#include "protocol/detail/JsonReading.h"

#include "protocol/detail/CellShape.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace JsonReading {
namespace {

// Parsers are kept for the next answer, because a fresh parser for a large answer spends much of the decode time
// faulting in its buffers. Requests run one at a time, so two parsers cover a decode with a nested part. A parser
// grown for a large answer is kept only for a short while, long enough for a follow-up request (a refresh, a
// repeated question) to reuse it; then a janitor thread frees it, so a large answer does not keep its memory once
// its browse is left.
class ParserPool final
{
public:
    // Parsers up to 4 MiB of capacity are kept with no time limit, those above it count as large
    // and are freed after LargeKeptFor, and those above 128 MiB are not kept at all.
    static constexpr std::size_t SmallCapacity = std::size_t(4) << 20;
    static constexpr std::size_t RetainedCapacity = std::size_t(128) << 20;
    // At most two parsers wait in the pool; a third released is freed.
    static constexpr std::size_t RetainedParsers = 2;
    static constexpr std::chrono::milliseconds LargeKeptFor{2000};

    static ParserPool& instance()
    {
        static ParserPool pool;
        return pool;
    }

    // Runs at exit for the static pool: it tells the janitor to stop, wakes it and joins it, so
    // the thread never outlives the mutex and vector it uses.
    ~ParserPool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_janitor.joinable())
            m_janitor.join();
    }

    // Hands out the parser released last, or a new empty one; the caller owns it until release.
    std::unique_ptr<od::parser> acquire()
    {
        std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return std::make_unique<od::parser>();
        auto parser = std::move(m_free.back());
        m_free.pop_back();
        return parser;
    }

    void release(std::unique_ptr<od::parser> parser)
    {
        // A null pointer is ignored, and a parser above RetainedCapacity is freed when the
        // parameter goes out of scope here.
        if (!parser || parser->capacity() > RetainedCapacity)
            return;
        std::unique_lock lock(m_mutex);
        if (m_free.size() >= RetainedParsers)
            return;
        // Measured before the move, since `parser` is empty afterwards.
        const bool large = parser->capacity() > SmallCapacity;
        m_free.push_back(std::move(parser));
        if (!large)
            return;
        // Each large release pushes the deadline LargeKeptFor past now, so a run of requests keeps
        // its parser; the janitor thread starts on the first large release only.
        m_largeUntil = std::chrono::steady_clock::now() + LargeKeptFor;
        if (!m_janitor.joinable())
            m_janitor = std::thread([this] { sweep(); });
        // Unlocks before notifying, so the woken janitor can take the mutex at once and wait on
        // the new deadline.
        lock.unlock();
        m_wake.notify_all();
    }

private:
    ParserPool() = default;

    // Frees the large parsers once nothing has used one for LargeKeptFor.
    void sweep()
    {
        // With no deadline it waits until woken; with one it waits until then, and an earlier
        // wake-up (a new release) loops to wait on the possibly later deadline.
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_largeUntil == std::chrono::steady_clock::time_point{}) {
                m_wake.wait(lock);
                continue;
            }
            if (m_wake.wait_until(lock, m_largeUntil) == std::cv_status::timeout
                && std::chrono::steady_clock::now() >= m_largeUntil) {
                std::vector<std::unique_ptr<od::parser>> freed;
                // Only parsers above SmallCapacity leave the pool; small ones stay.
                std::erase_if(m_free, [&freed](std::unique_ptr<od::parser>& p) {
                    if (p->capacity() <= SmallCapacity)
                        return false;
                    freed.push_back(std::move(p));
                    return true;
                });
                // Clearing the deadline sends the loop back to waiting with no time limit.
                m_largeUntil = {};
                lock.unlock();
                freed.clear(); // outside the lock: freeing large buffers takes a moment
                lock.lock();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::unique_ptr<od::parser>> m_free;
    std::chrono::steady_clock::time_point m_largeUntil{};
    bool m_stopping = false;
    std::thread m_janitor;
};

// Gives words a user can follow for the errors a bad or oversized answer most often raises; any
// other code keeps the library's own message.
QString describe(simdjson::error_code error)
{
    switch (error) {
    case simdjson::DEPTH_ERROR: return QStringLiteral("it is nested too deeply");
    case simdjson::UNCLOSED_STRING: return QStringLiteral("a string is not closed");
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return QStringLiteral("it ends before an array or object is closed");
    case simdjson::UTF8_ERROR: return QStringLiteral("it is not valid UTF-8");
    case simdjson::INCORRECT_TYPE: return QStringLiteral("a member has the wrong type");
    case simdjson::NUMBER_OUT_OF_RANGE: return QStringLiteral("a number is out of range");
    case simdjson::EMPTY: return QStringLiteral("it is empty");
    case simdjson::CAPACITY: return QStringLiteral("it is too large");
    case simdjson::MEMALLOC: return QStringLiteral("there is not enough memory to read it");
    default: return QString::fromUtf8(simdjson::error_message(error));
    }
}
} // namespace

// Both overloads throw, so code after a failed check never runs on.
void fail(simdjson::error_code error, const char* reading)
{
    throw KorvexError(QStringLiteral("The server's answer cannot be read (%1; reading %2).")
                          .arg(describe(error), QString::fromUtf8(reading)));
}

void fail(const QString& message)
{
    throw KorvexError(message);
}

Document::Document(const JsonText& json)
{
    const std::string_view text = json.text();
    // An empty answer is refused before the parser sees it.
    if (text.empty())
        fail(QStringLiteral("The server's answer is empty."));
    // simdjson may read up to SIMDJSON_PADDING bytes past the text, so the buffer must hold that
    // many more readable bytes. A JsonText with less is refused rather than read past its end.
    if (json.readableCapacity() < text.size() + simdjson::SIMDJSON_PADDING)
        fail(QStringLiteral("Internal error: the answer is not in a padded buffer."));
    // Kept so that slices of this answer can use the same padded tail.
    m_paddedEnd = text.data() + json.readableCapacity();
    m_parser = ParserPool::instance().acquire();
    m_doc = take(m_parser->iterate(simdjson::padded_string_view(text.data(), text.size(), json.readableCapacity())),
                 "the answer");
}

Document::~Document()
{
    // The document reads through the parser's buffers, so it is replaced with an empty one before
    // the parser goes back to the pool and to another reader.
    m_doc = od::document();
    ParserPool::instance().release(std::move(m_parser));
}

// True only for a root that is JSON null; any other type gives false, and a failed type read
// throws.
bool Document::isNull()
{
    od::json_type type;
    if (const auto error = m_doc.type().get(type))
        fail(error, "the answer");
    if (type != od::json_type::null)
        return false;
    bool isNull = false;
    return !m_doc.is_null().get(isNull) && isNull;
}

od::object Document::rootObject(const char* what)
{
    od::json_type type;
    if (const auto error = m_doc.type().get(type))
        fail(error, what);
    // Any root other than an object is refused with a message naming `what`.
    if (type != od::json_type::object)
        fail(QStringLiteral("The server's answer is not a JSON object (reading %1).").arg(QString::fromUtf8(what)));
    return take(m_doc.get_object(), what);
}

SliceDocument::SliceDocument(std::string_view slice, const char* paddedEnd)
    : m_parser(ParserPool::instance().acquire())
{
    // The padded length runs from the slice's start to the answer's padded end, so the bytes after
    // the slice serve as its padding with no copy. `paddedEnd` must therefore belong to the same
    // buffer as `slice`.
    m_doc = take(m_parser->iterate(simdjson::padded_string_view(slice.data(), slice.size(),
                                                               std::size_t(paddedEnd - slice.data()))),
                 "a part of the answer");
}

SliceDocument::~SliceDocument()
{
    // Same order as in Document's destructor: the document goes first, then the parser goes back
    // to the pool.
    m_doc = od::document();
    ParserPool::instance().release(std::move(m_parser));
}

namespace {
[[noreturn]] void wrongType(std::string_view member, const char* expected)
{
    fail(QStringLiteral("The member \"%1\" of the server's answer is not %2.")
             .arg(utf8(member), QString::fromUtf8(expected)));
}

// A value whose type cannot be read is reported as invalid JSON for that member.
od::json_type typeOf(od::value& value, std::string_view member)
{
    od::json_type type;
    if (value.type().get(type))
        wrongType(member, "valid JSON");
    return type;
}
} // namespace

std::string_view readTextView(od::value value, std::string_view member)
{
    const od::json_type type = typeOf(value, member);
    // Null reads as an empty view, the same as an empty text.
    if (type == od::json_type::null)
        return {};
    if (type != od::json_type::string)
        wrongType(member, "a text");
    std::string_view text;
    if (value.get_string().get(text))
        wrongType(member, "a valid text");
    return text;
}

QString readText(od::value value, std::string_view member)
{
    const od::json_type type = typeOf(value, member);
    if (type == od::json_type::string) {
        // Decoded from the answer's own bytes straight into UTF-16, as the table reader does with its cells: a
        // long text is not held a second time, unescaped, on the way.
        const std::string_view token = trimmedToken(value.raw_json_token());
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
            const std::string_view content = token.substr(1, token.size() - 2);
            QString text(qsizetype(content.size()), Qt::Uninitialized);
            std::size_t written = 0;
            if (decodeJsonStringUtf16(content, reinterpret_cast<char16_t*>(text.data()), written)) {
                text.truncate(qsizetype(written));
                // Squeezing only when less than half the room is used saves a reallocation for
                // mostly plain texts.
                if (written * 2 < content.size())
                    text.squeeze(); // mostly escapes: do not keep room for the bytes they took
                return text;
            }
        }
    }
    // Anything the quick way does not take is left to the reader, which accepts or refuses it as ever.
    return utf8(readTextView(value, member));
}

bool readBool(od::value value, std::string_view member)
{
    bool result = false;
    if (typeOf(value, member) != od::json_type::boolean || value.get_bool().get(result))
        wrongType(member, "true or false");
    return result;
}

qint64 readInt64(od::value value, std::string_view member)
{
    if (typeOf(value, member) != od::json_type::number)
        wrongType(member, "a whole number");
    int64_t result = 0;
    // get_int64 fails for a number with a fraction or an exponent, or one out of range. The double
    // fallback accepts 3.0 as 3 but refuses 3.5, and the 9.0e18 bound keeps the cast inside
    // qint64.
    if (value.get_int64().get(result)) {
        double d = 0;
        // Whole numbers written with a fraction part (3.0) are accepted; anything else is not.
        if (value.get_double().get(d) || std::trunc(d) != d || std::fabs(d) > 9.0e18)
            wrongType(member, "a whole number in range");
        result = qint64(d);
    }
    return result;
}

qint32 readInt32(od::value value, std::string_view member)
{
    const qint64 result = readInt64(value, member);
    // The range is checked on the 64-bit value, so 3000000000 is refused rather than wrapped.
    if (result < INT32_MIN || result > INT32_MAX)
        wrongType(member, "a 32-bit whole number");
    return qint32(result);
}

double readDouble(od::value value, std::string_view member)
{
    double result = 0;
    if (typeOf(value, member) != od::json_type::number || value.get_double().get(result))
        wrongType(member, "a number");
    return result;
}

std::string_view trimmedToken(std::string_view token)
{
    // Only trailing spaces, tabs and line breaks are removed.
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r'
                              || token.back() == '\t'))
        token.remove_suffix(1);
    return token;
}

std::string_view rawText(od::value value, const char* reading)
{
    od::json_type type;
    if (const auto error = value.type().get(type))
        fail(error, reading);
    // Objects and arrays are consumed whole by raw_json to give their full text; scalars give
    // their own token.
    if (type == od::json_type::object)
        return trimmedToken(take(take(value.get_object(), reading).raw_json(), reading));
    if (type == od::json_type::array)
        return trimmedToken(take(take(value.get_array(), reading).raw_json(), reading));
    return trimmedToken(value.raw_json_token());
}

} // namespace JsonReading
