// Runs a fuzz target over files and folders of inputs, for builds without libFuzzer. Arguments that
// start with '-' (libFuzzer's flags) are ignored, so both builds take the same command line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Supplied by the fuzz target that is linked with this main.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Reads the whole file in binary mode, so the target gets its exact bytes. False means the file
// could not be opened; a target that aborts on a broken property ends the whole process here.
bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("-")) {
            continue;
        }
        std::error_code error;
        // The error_code overloads make a missing path come back as false, so it reaches the
        // message below and does not throw.
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, error)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(arg, error)) {
            files.emplace_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", arg.c_str());
            // Inputs are collected before the first one runs, so a mistyped path ends the run
            // before any replay.
            return 1;
        }
    }
    // Directory iteration has no specified order; sorting makes every run replay the inputs in the
    // same sequence.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!Replay(file)) {
            return 1;
        }
    }
    // An empty folder or no arguments at all also ends here, with a count of 0 and a successful
    // exit.
    std::printf("replay: %zu inputs\n", files.size());
    return 0;
}
