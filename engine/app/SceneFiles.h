// Reads scene documents from the assets folder (until the asset store serves them).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/SceneManager.h"

namespace eng {

class SceneFiles {
public:
    /// Reads assets/GameRes/Scenes/<name>.json. The document's file is named
    /// "Assets/GameRes/Scenes/<name>.json" in messages. Names that are not file stems are refused.
    [[nodiscard]] static bool Read(const std::filesystem::path& assetsFolder, std::string_view name, SceneDocument& out,
                                   std::string& error);
    /// A scene source for SceneManager that reads from the assets folder.
    [[nodiscard]] static SceneSource Source(std::filesystem::path assetsFolder);
};

} // namespace eng
