// A persistent data folder of a benchmark's own, under TMPDIR, removed when the run ends: a benchmark never
// reads or writes the player's own saves.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/data/Paths.h"

namespace benchdata {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
        eng::Paths::SetPersistentDataPath(m_path);
    }
    ~TempDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace benchdata
