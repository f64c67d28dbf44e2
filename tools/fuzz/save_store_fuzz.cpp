// Fuzz target: any bytes through the save file reader; what it accepts must survive its own writer
// unchanged. A crash leaves its input as crash-<hash>; add its bytes to the broken-bytes table in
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
