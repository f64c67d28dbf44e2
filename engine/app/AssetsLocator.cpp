/*
 * Locates the folder that holds GameRes, either from an explicit value or by climbing from the
 * start folders in order. The first match wins, and error is written only when nothing is found.
 */
#include "engine/app/AssetsLocator.h"

#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

bool HoldsGameRes(const fs::path& folder) {
    // The error_code form makes a missing or unreadable folder count as false instead of throwing.
    std::error_code ec;
    return fs::is_directory(folder / "GameRes", ec);
}

} // namespace

std::optional<fs::path> AssetsLocator::Find(const std::vector<fs::path>& starts, const char* envValue,
                                            std::string& error) {
    // A wrong value fails at once rather than falling back to the search, so a mistyped setting is
    // noticed.
    if (envValue != nullptr && *envValue != '\0') {
        const fs::path folder(envValue);
        if (HoldsGameRes(folder)) {
            return folder;
        }
        error = "MAHJONG_ASSETS='" + folder.string() + "' is not a folder holding GameRes";
        return std::nullopt;
    }
    for (const fs::path& start : starts) {
        std::error_code ec;
        // A relative start has too few parents to climb, so it is made absolute first.
        fs::path dir = fs::absolute(start, ec);
        if (ec) {
            continue;
        }
        for (;;) {
            if (HoldsGameRes(dir / "assets")) {
                return dir / "assets";
            }
            // The root is its own parent, which ends the climb: /a/b tries /a/b/assets, /a/assets
            // and /assets.
            if (!dir.has_parent_path() || dir.parent_path() == dir) {
                break;
            }
            dir = dir.parent_path();
        }
    }
    std::string from;
    for (const fs::path& start : starts) {
        from += (from.empty() ? "" : ", ") + start.string();
    }
    error = "no assets/GameRes folder above " + (from.empty() ? std::string("(nowhere)") : from) +
            "; set MAHJONG_ASSETS to the assets folder";
    return std::nullopt;
}

std::vector<fs::path> AssetsLocator::DefaultStarts() {
    std::vector<fs::path> starts;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        starts.push_back(exe.parent_path());
    }
    const fs::path cwd = fs::current_path(ec);
    if (!ec) {
        starts.push_back(cwd);
    }
    return starts;
}

} // namespace eng
