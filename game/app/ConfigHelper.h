// The app's configuration tables: loaded once during start-up, then read by every part of the game.
#pragma once

#include "engine/core/Result.h"
#include "game/app/config/Tables.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class ConfigHelper {
public:
    /// Builds new tables from the shipped files and publishes them once complete. A failure is
    /// logged and returned with the file, the row and the field; the published tables stay as they were.
    [[nodiscard]] static eng::Status Initialize();
    /// The same with another source of table files.
    [[nodiscard]] static eng::Status Initialize(const cfg::Tables::Loader& loader);

    /// The document of the text asset "Assets/GameRes/Configs/" + fileName + ".json", loaded through the
    /// resource module (its loader readied first when nothing has started it); none, and the log line
    /// fileName + " missing.", when there is no such file. Raises cfg::ConfigError on text that is no JSON.
    [[nodiscard]] static std::optional<cfg::Json> Loader(const std::string& fileName);

    /// The published tables; null until the first successful Initialize. Holding the pointer keeps
    /// those tables and their rows alive after a later Initialize replaces them.
    [[nodiscard]] static const std::shared_ptr<const cfg::Tables>& Tables() { return s_tables; }

    /// Drops the published tables (a restart, tests); holders of the pointer keep theirs.
    static void Reset() { s_tables.reset(); }

private:
    static std::shared_ptr<const cfg::Tables> s_tables;
};

} // namespace app
