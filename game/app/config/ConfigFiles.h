// Reading configuration table files: parsing their text, and a loader over a plain folder.
#pragma once

#include "game/app/config/ConfigRowBase.h"
#include "game/app/config/Tables.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cfg {

/// The folder of the shipped tables, "Assets/GameRes/Configs/".
inline constexpr std::string_view CONFIG_ASSET_FOLDER = "Assets/GameRes/Configs/";

/// The document of a table file's text; raises ConfigError naming the file when it is no JSON.
[[nodiscard]] Json ParseConfigText(const std::string& fileName, const std::string& text);

/// Reads folder/fileName.json. No such file: logs fileName + " missing." and gives none.
/// Text that is no JSON raises ConfigError naming the file.
[[nodiscard]] std::optional<Json> LoadConfigFile(const std::filesystem::path& folder, const std::string& fileName);

/// A loader that reads the table files of one folder with LoadConfigFile.
[[nodiscard]] Tables::Loader FolderLoader(std::filesystem::path folder);

} // namespace cfg
