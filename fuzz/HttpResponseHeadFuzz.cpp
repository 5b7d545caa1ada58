// Reading the head of an HTTP response line by line, as the REST transport does with what a server sends: any
// bytes give a status line or none, a field value inside its line, and a length only for a plain number.

#include "FuzzSupport.h"
#include "protocol/HttpResponseHead.h"

#include <string>

namespace {

void checkLine(std::string_view line)
{
    if (const auto status = HttpResponseHead::ParseStatusLine(line)) {
        FuzzRequire(status->code >= 0 && status->code <= 999, "a status code of more than three digits",
                    line);
        FuzzRequire(status->reason.size() <= 80, "a reason phrase longer than it is cut to", line);
        for (const QChar c : status->reason)
            FuzzRequire(c.unicode() >= 0x20 && c.unicode() != 0x7F, "a control character in a reason phrase", line);
    }
    for (const std::string_view name : {std::string_view("Content-Length"), std::string_view("Content-Encoding")}) {
        const auto value = HttpResponseHead::FieldValue(line, name);
        if (!value)
            continue;
        FuzzRequire(value->data() >= line.data() && value->data() + value->size() <= line.data() + line.size(),
                    "a field value outside its line", line);
        if (const auto length = HttpResponseHead::ParseLength(*value)) {
            std::string_view digits = *value;
            while (digits.size() > 1 && digits.front() == '0')
                digits.remove_prefix(1);
            FuzzRequire(std::to_string(*length) == digits, "a length that is not the number written", line);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view head = FuzzBytes(data, size);
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        const std::size_t length = end == std::string_view::npos ? head.size() : end + 1;
        checkLine(head.substr(0, length));
        head.remove_prefix(length);
    }
    return 0;
}
