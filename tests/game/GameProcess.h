// Runs the built game as a child process with a chosen environment, its output going to a log file.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gametest {

/// One run of the game: its arguments and what it finds in its environment.
struct GameRun {
    std::vector<std::string> args;
    /// "NAME=value" entries set for the child; an inherited entry of the same name is dropped.
    std::vector<std::string> env;
    /// SDL's video runs on its dummy driver; otherwise no video driver and no display is passed on.
    bool dummyVideo = true;
    /// The child is killed that long after it started (0: it runs to its end).
    std::chrono::milliseconds killAfter{0};
};

/// The source folder: MAHJONG_SOURCE_DIR when set, else the one the tests were built from.
[[nodiscard]] std::filesystem::path SourceDir();

/// The game binary: under MAHJONG_BINARY_DIR (the build folder, or the folder of the binary) when set,
/// else the default build; none when it is not built.
[[nodiscard]] std::optional<std::filesystem::path> FindGame();

/// Runs the game with the assets of the source folder and SDL's audio on its dummy driver; stdout and
/// stderr go to logFile. The exit status; -1 when it could not start or did not exit; 0 after a kill.
int RunGame(const std::filesystem::path& binary, const GameRun& run, const std::filesystem::path& logFile);

} // namespace gametest
