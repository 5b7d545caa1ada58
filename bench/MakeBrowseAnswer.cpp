// make-browse-answer ROWS FILE: writes the REST reply body of a generated browse answer, to try the decoder
// by hand (korvex-call --decode FILE) or to profile it.

#include "BrowseAnswer.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

int main(int argc, char** argv)
{
    int rows = 0;
    const std::string_view count = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), rows);
    if (argc != 3 || ec != std::errc() || end != count.data() + count.size() || rows < 0) {
        std::fprintf(stderr, "usage: make-browse-answer ROWS FILE\n");
        return 2;
    }
    const std::string body = MakeBrowseReply(rows);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(body.data(), std::streamsize(body.size()));
    if (!file.flush()) {
        std::fprintf(stderr, "make-browse-answer: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d rows, %zu bytes\n", argv[2], rows, body.size());
    return 0;
}
