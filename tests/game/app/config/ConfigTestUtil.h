// Helpers of the configuration tests: the shipped tables' folder and a fresh temporary folder.
#pragma once

#include "engine/data/TestFolder.h"
#include "game/app/config/ConfigRowBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace cfgtest {

/// The folder that holds the shipped "GameRes".
inline std::filesystem::path ShippedAssetsRoot() {
    const char* env = std::getenv("MAHJONG_SOURCE_DIR");
    const std::filesystem::path root = env != nullptr ? env : MAHJONG_SOURCE_DIR;
    return root / "assets";
}

inline std::filesystem::path ShippedConfigFolder() {
    return ShippedAssetsRoot() / "GameRes" / "Configs";
}

/// A folder of its own per test, removed when the test ends.
class TempFolder : public eng::test::TestFolder {
public:
    void Write(const std::string& fileName, const std::string& text) const {
        std::ofstream out(Path() / (fileName + ".json"), std::ios::binary);
        out << text;
    }

    /// Copies every shipped table file here.
    void CopyShipped() const {
        for (const auto& entry : std::filesystem::directory_iterator(ShippedConfigFolder())) {
            std::filesystem::copy_file(entry.path(), Path() / entry.path().filename());
        }
    }

private:
    std::filesystem::path m_path;
};

inline cfg::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return cfg::Json::parse(in);
}

} // namespace cfgtest
