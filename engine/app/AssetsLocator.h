// Finds the assets folder (the one holding GameRes) for a run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AssetsLocator {
public:
    /// envValue (MAHJONG_ASSETS) wins when set and must name a folder holding GameRes. Otherwise
    /// walks up from each start folder for "assets/GameRes" and answers that "assets" folder.
    [[nodiscard]] static std::optional<std::filesystem::path> Find(const std::vector<std::filesystem::path>& starts,
                                                                   const char* envValue, std::string& error);
    /// The executable's folder, then the current folder.
    [[nodiscard]] static std::vector<std::filesystem::path> DefaultStarts();
};

} // namespace eng
