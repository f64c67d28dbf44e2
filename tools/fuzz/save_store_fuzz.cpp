// libFuzzer target: any bytes through the save file reader; what it accepts must survive its own
// writer unchanged.
//
// Not built by default. From the repository root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. tools/fuzz/save_store_fuzz.cpp \
//       kit/save/SaveFileFormat.cpp kit/save/NrbfReader.cpp kit/save/NrbfWriter.cpp \
//       engine/core/Assert.cpp engine/core/Log.cpp -o build/save_store_fuzz
//   mkdir -p build/save_corpus && build/save_store_fuzz build/save_corpus -max_total_time=60
// A crash leaves its input as crash-<hash>; add its bytes to the broken-bytes table in
// tests/kit/save/SaveFileFormatTest.cpp so the CI keeps it.
#include "engine/core/Log.h"
#include "kit/save/SaveFileFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto decoded = kit::SaveFileFormat::Decode(bytes);
    if (!decoded.ok()) {
        return 0;
    }
    auto again = kit::SaveFileFormat::Decode(kit::SaveFileFormat::Encode(decoded.value()));
    if (!again.ok() || !(again.value() == decoded.value())) {
        std::abort();
    }
    return 0;
}
