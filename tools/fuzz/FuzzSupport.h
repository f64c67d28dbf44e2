// What the fuzz targets share: quiet logs, the repository's assets, a scratch data folder.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Once per process: no console logging, the shipped assets as the asset root, and a fresh data folder
/// (under /dev/shm when it exists, so atomic writes stay cheap).
inline void SetUpOnce() {
    static const bool done = [] {
        eng::Log::SetConsole(false);
        eng::Paths::SetAssetsRoot(std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets");
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::filesystem::path data = base / ("mahjong-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        eng::Paths::SetPersistentDataPath(data);
        eng::Paths::SetTemporaryCachePath(data / "cache");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(eng::Paths::PersistentDataPath(), ignored);
        });
        return true;
    }();
    (void)done;
}

/// A broken property: stops the run so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz
