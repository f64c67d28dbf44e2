/*
 * Starts the game as a child process and reports how it ended. RunGame builds the argument list
 * and, through ChildEnvironment, a complete environment; Pointers turns both into the
 * null-terminated arrays that posix_spawn takes. The child is then either waited for or killed
 * after a set time, and it is reaped in both cases. SourceDir and FindGame settle the paths from
 * environment variables, with defaults fixed by the build.
 */
#include "game/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace gametest {

namespace fs = std::filesystem;

namespace {

std::string_view NameOf(std::string_view entry) {
    // An entry without an equals sign is its own name: find gives npos and substr then takes the
    // whole text.
    return entry.substr(0, entry.find('='));
}

/// The child's environment: the run's own entries first, then what this process has, less what the run
/// replaces and, without the dummy video driver, less any display.
std::vector<std::string> ChildEnvironment(const GameRun& run) {
    std::vector<std::string> env{"MAHJONG_ASSETS=" + (SourceDir() / "assets").string(), "SDL_AUDIODRIVER=dummy"};
    if (run.dummyVideo) {
        env.emplace_back("SDL_VIDEODRIVER=dummy");
    }
    env.insert(env.end(), run.env.begin(), run.env.end());
    // Only the entries set so far are compared below; inherited ones appended later are not. With
    // LANG=C in run.env, for example, an inherited LANG=de is dropped.
    const std::size_t own = env.size();
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view name = NameOf(*e);
        // An inherited video driver is dropped even when no dummy driver is set, so the child sees
        // one only if run.env names it.
        bool replaced = name == "SDL_VIDEODRIVER" ||
                        (!run.dummyVideo && (name == "DISPLAY" || name == "WAYLAND_DISPLAY"));
        for (std::size_t i = 0; i < own && !replaced; ++i) {
            replaced = NameOf(env[i]) == name;
        }
        if (!replaced) {
            env.emplace_back(*e);
        }
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers lead into the strings of texts, so the vector must outlive the result and stay
    // unchanged; the extra place is for the closing null.
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

fs::path SourceDir() {
    const char* source = std::getenv("MAHJONG_SOURCE_DIR");
    // A variable that is set but empty counts as not set; the macro of the same name supplies the
    // path fixed at build time.
    return source != nullptr && *source != '\0' ? fs::path(source) : fs::path(MAHJONG_SOURCE_DIR);
}

std::optional<fs::path> FindGame() {
    std::vector<fs::path> candidates;
    // When the variable is set, the default build is not tried, so a wrong folder gives no game
    // rather than a different one.
    if (const char* dir = std::getenv("MAHJONG_BINARY_DIR"); dir != nullptr && *dir != '\0') {
        candidates.push_back(fs::path(dir) / "main" / "mahjong");
        candidates.push_back(fs::path(dir) / "mahjong");
    } else {
        candidates.push_back(SourceDir() / "build" / "main" / "mahjong");
    }
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        // The error code overload makes a missing path a plain false instead of an exception.
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

int RunGame(const fs::path& binary, const GameRun& run, const fs::path& logFile) {
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    std::vector<std::string> env = ChildEnvironment(run);
    std::vector<char*> cargv = Pointers(argv);
    std::vector<char*> cenv = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: stderr becomes a copy of the already redirected stdout, and both share
    // one file position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, and pid means nothing unless it returned 0.
    if (spawned != 0) {
        return -1;
    }
    if (run.killAfter.count() > 0) {
        // A wall-clock kill: the point is a process stopped at an unknown moment of its own work.
        std::this_thread::sleep_for(run.killAfter);
        ::kill(pid, SIGKILL);
        // The wait reaps the child. Until then its pid cannot be reused, so the kill is harmless
        // even if the game ended earlier; the status is dropped either way.
        int ignored = 0;
        (void)::waitpid(pid, &ignored, 0);
        return 0;
    }
    int status = 0;
    // A child ended by a signal has no exit status and gives -1, which cannot be mistaken for a
    // real status of 0 to 255.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace gametest
