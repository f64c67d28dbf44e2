/*
 * Works out each folder on first request, stores the answer in one mutex-guarded state and hands
 * out copies from then on. Later changes to the environment go unnoticed until a setter or Reset
 * clears the stored answer. Folders set by hand are kept apart from resolved ones, so a setter
 * drops only the answers that may depend on it. The mutex is not recursive: the helpers run while
 * a getter holds it and must not call back into Paths.
 */
#include "engine/data/Paths.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* APP_FOLDER = "mahjong";

// The fields ending in Set hold explicit choices; the other three hold resolved answers and stay
// empty until asked for.
struct PathState {
    std::mutex mutex;
    std::optional<fs::path> dataSet;
    std::optional<fs::path> cacheSet;
    std::optional<fs::path> assetsSet;
    std::optional<fs::path> data;
    std::optional<fs::path> cache;
    std::optional<fs::path> assets;
};

PathState& State() {
    static PathState state;
    return state;
}

/// An absolute folder from the environment, or nothing (the XDG rules ignore relative ones).
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || value[0] != '/') {
        return std::nullopt;
    }
    return fs::path(value);
}

fs::path Home() {
    if (auto home = AbsoluteEnv("HOME")) {
        return *home;
    }
    // Reached when HOME is unset, empty or relative; the user database then names the folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return fs::path(pw->pw_dir);
    }
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

fs::path Created(const fs::path& dir) {
    files::CreateDirectories(dir);
    return dir;
}

// Tries the folder itself, then each parent: from /a/b it tests /a/b/assets/GameRes,
// /a/assets/GameRes and /assets/GameRes.
std::optional<fs::path> SearchUpward(fs::path dir) {
    std::error_code ec;
    while (!dir.empty()) {
        if (fs::is_directory(dir / "assets" / "GameRes", ec)) {
            return dir / "assets";
        }
        // The root is its own parent, which ends the climb; a relative path ends at an empty one.
        fs::path parent = dir.parent_path();
        if (parent == dir) {
            break;
        }
        dir = std::move(parent);
    }
    return std::nullopt;
}

fs::path FindAssets() {
    // Taken as given, relative or not, without a check for GameRes.
    if (const char* env = std::getenv("MAHJONG_ASSETS"); env != nullptr && *env != '\0') {
        return fs::path(env);
    }
    std::error_code ec;
    // When the current folder cannot be read the path is empty, and the search finds nothing.
    if (auto found = SearchUpward(fs::current_path(ec))) {
        return *found;
    }
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto found = SearchUpward(exe.parent_path())) {
            return *found;
        }
    }
    Log::Warning("Assets: no assets/GameRes found above the current or the executable's folder");
    return fs::current_path(ec) / "assets";
}

} // namespace

fs::path Paths::PersistentDataPath() {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.data) {
        if (s.dataSet) {
            s.data = Created(*s.dataSet);
        } else if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) {
            s.data = Created(*xdg / APP_FOLDER);
        } else {
            s.data = Created(Home() / ".local" / "share" / APP_FOLDER);
        }
    }
    return *s.data;
}

void Paths::SetPersistentDataPath(const fs::path& dir) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataSet = dir;
    s.data.reset();
    // The cache may lie inside the data folder, so it has to be resolved again too.
    s.cache.reset();
}

fs::path Paths::TemporaryCachePath() {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.cache) {
        if (s.cacheSet) {
            s.cache = Created(*s.cacheSet);
        } else if (s.dataSet) {
            s.cache = Created(*s.dataSet / "cache");
        } else if (auto xdg = AbsoluteEnv("XDG_CACHE_HOME")) {
            s.cache = Created(*xdg / APP_FOLDER);
        } else {
            s.cache = Created(Home() / ".cache" / APP_FOLDER);
        }
    }
    return *s.cache;
}

void Paths::SetTemporaryCachePath(const fs::path& dir) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.cacheSet = dir;
    s.cache.reset();
}

fs::path Paths::AssetsRoot() {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.assets) {
        // The fallback is stored as well, so its warning is not repeated on each call.
        s.assets = s.assetsSet ? *s.assetsSet : FindAssets();
    }
    return *s.assets;
}

void Paths::SetAssetsRoot(const fs::path& dir) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.assetsSet = dir;
    s.assets.reset();
}

void Paths::Reset() {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto* slot : {&s.dataSet, &s.cacheSet, &s.assetsSet, &s.data, &s.cache, &s.assets}) {
        slot->reset();
    }
}

} // namespace eng
