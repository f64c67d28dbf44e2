// The application's folders: player data, temporary cache and the assets root.
#pragma once

#include <filesystem>

namespace eng {

/// Thread-safe; each getter answers a copy.
class Paths {
public:
    /// Where player data lives: the folder set by SetPersistentDataPath (--data-dir), else
    /// $XDG_DATA_HOME/mahjong (when absolute), else ~/.local/share/mahjong. Created on first use.
    [[nodiscard]] static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    /// Scratch files that may be lost: the folder set by SetTemporaryCachePath, else "cache"
    /// inside a data folder set by hand, else $XDG_CACHE_HOME/mahjong or ~/.cache/mahjong.
    /// Created on first use.
    [[nodiscard]] static std::filesystem::path TemporaryCachePath();
    static void SetTemporaryCachePath(const std::filesystem::path& dir);

    /// The folder that holds "GameRes": the one set by SetAssetsRoot, else $MAHJONG_ASSETS, else
    /// the first "assets" folder holding "GameRes" found upward from the current folder, then
    /// upward from the executable's folder; else "assets" in the current folder (logged).
    [[nodiscard]] static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& dir);

    /// Forgets every folder set or found: for tests.
    static void Reset();
};

} // namespace eng
