// A persistent data folder of a benchmark's own, removed when the run ends: a benchmark never reads or writes
// the player's own saves.
#pragma once

#include <filesystem>

#include "engine/data/Paths.h"
#include "tests/engine/data/TestFolder.h"

namespace benchdata {

class TempDataFolder {
public:
    TempDataFolder() { eng::Paths::SetPersistentDataPath(m_folder.Path()); }

    [[nodiscard]] const std::filesystem::path& path() const { return m_folder.Path(); }

private:
    eng::test::TestFolder m_folder;
};

} // namespace benchdata
