// The command line of the game's executable, parsed into options with clear errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RunOptions {
    bool headless = false;              ///< no window; the virtual clock with a fixed frame step
    std::string dataDir;                ///< the persistent data folder; empty for the default
    std::string scene;                  ///< the first scene; empty for the start scene
    std::optional<double> seconds;      ///< stop after this much unscaled game time
    std::optional<std::int64_t> frames; ///< stop after this many frames
    std::string screenshot;             ///< save the last frame as PNG here
    bool autoplay = false;              ///< a bot taps free tiles
    bool help = false;                  ///< print the usage and stop
};

struct RunOptionsParse {
    RunOptions options;
    std::string error; ///< empty when the command line is good
    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Flags take "--flag value" or "--flag=value";
/// a flag given twice keeps the last value.
[[nodiscard]] RunOptionsParse ParseRunOptions(const std::vector<std::string_view>& args);
[[nodiscard]] RunOptionsParse ParseRunOptions(int argc, const char* const* argv);
[[nodiscard]] std::string RunOptionsUsage(std::string_view program);
/// A scene name is a file stem: letters, digits, '_', '-' and '.', not starting with '.'.
[[nodiscard]] bool IsValidSceneName(std::string_view name);

} // namespace eng
