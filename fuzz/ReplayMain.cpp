// Runs a fuzz target over saved inputs without libFuzzer, so every build replays the seed corpora as a test:
//   replay_<target> [--hostile] FOLDER|FILE...
// Every file of each folder is one input; --hostile adds the generated hostile inputs. An input that throws
// anything is reported; a failed check aborts, as it does under the fuzzer.

#include "FuzzTarget.h"
#include "HostileInputs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Inputs that take longer than this are named, to catch decoders that are slow on hostile input. The time is
// processor time, not time on the clock: on a machine busy with other builds and tests a fast decoder may
// wait long for a core, which says nothing about the decoder.
constexpr double SlowSeconds = 10.0;

bool replay(const std::string& name, const std::string& bytes)
{
    const std::clock_t start = std::clock();
    try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FINDING %s: uncaught exception: %s\n", name.c_str(), error.what());
        return false;
    } catch (...) {
        std::fprintf(stderr, "FINDING %s: uncaught exception of an unknown type\n", name.c_str());
        return false;
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    if (seconds > SlowSeconds) {
        std::fprintf(stderr, "FINDING %s: took %.1f s\n", name.c_str(), seconds);
        return false;
    }
    return true;
}

std::vector<fs::path> inputFiles(const fs::path& argument)
{
    std::vector<fs::path> files;
    if (fs::is_directory(argument)) {
        for (const auto& entry : fs::directory_iterator(argument)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(argument)) {
        files.push_back(argument);
    }
    return files;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    int findings = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--hostile") {
            for (const HostileInput& input : MakeHostileInputs()) {
                findings += replay("hostile input '" + input.name + "'", input.bytes) ? 0 : 1;
                ++replayed;
            }
            continue;
        }
        const std::vector<fs::path> files = inputFiles(argument);
        if (files.empty()) {
            std::fprintf(stderr, "replay: no input in %s\n", argument.c_str());
            return 2;
        }
        for (const fs::path& file : files) {
            findings += replay(file.string(), readFile(file)) ? 0 : 1;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs, %d findings\n", replayed, findings);
    return findings == 0 && replayed > 0 ? 0 : 1;
}
