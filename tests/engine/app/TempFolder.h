// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/TestFolder.h"

namespace engtest {

class TempFolder : public eng::test::TestFolder {
public:
    [[nodiscard]] const std::filesystem::path& path() const { return Path(); }
    // An output stream does not create folders, so the parents are made first. The temporary
    // stream closes with the statement, so the file is complete on return.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((Path() / relative).parent_path());
        std::ofstream(Path() / relative, std::ios::binary) << text;
    }
};

} // namespace engtest
