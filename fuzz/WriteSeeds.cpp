// write-fuzz-seeds CORPUS_DIR: writes the generated seeds (small browse answers, their table and reply, and
// truncated copies) into the corpus folders of the targets. The hand-made seeds sit beside them.

#include "BrowseAnswer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Creates the folder and its parents if needed and overwrites an existing seed of the same name;
// gives false when the write or the flush failed.
bool writeSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file.flush());
}

// The share is of the byte count, rounded down: 100 bytes with 0.6 keep the first 60.
std::string firstPart(const std::string& bytes, double share)
{
    return bytes.substr(0, std::size_t(double(bytes.size()) * share));
}

} // namespace

// Exits with 2 on a wrong argument count, 1 when a seed cannot be written, 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-fuzz-seeds CORPUS_DIR\n");
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const std::string answer = MakeBrowseAnswer(6);
    const std::string table = MakeBrowseTable(8);
    // The chain stops at the first failed write, so seeds after it are not written.
    const bool written =
        writeSeed(corpus / "create_from_json", "browse_generated.json", answer) &&
        writeSeed(corpus / "create_from_json", "browse_generated_truncated.json", firstPart(answer, 0.6)) &&
        writeSeed(corpus / "answer_type", "browse_generated.json", MakeBrowseAnswer(1)) &&
        writeSeed(corpus / "answer_from_reply", "browse_reply_generated.json", MakeBrowseReply(3)) &&
        writeSeed(corpus / "dataset_from_json", "browse_table_generated.json", table) &&
        writeSeed(corpus / "dataset_from_json", "browse_table_truncated.json", firstPart(table, 0.45));
    if (!written) {
        std::fprintf(stderr, "write-fuzz-seeds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
