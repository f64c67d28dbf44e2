// Boot to the game scene as a whole process: the first scene, the login scene, the login screen's scripted
// waits on the virtual clock, then the game scene's first frames with level 0 built. Every configuration table and
// every layout is loaded on the way.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AssetsLocator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// The game's binary: MAHJONG_BOOT_BINARY when set (to time another build in the same run), else the one
/// beside this program (build/bench/../main/mahjong).
fs::path Binary() {
    if (const char* other = std::getenv("MAHJONG_BOOT_BINARY"); other != nullptr && *other != '\0') {
        return fs::path(other);
    }
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "main" / "mahjong";
}

fs::path Assets() {
    std::string error;
    const auto found = eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
    return found.value_or(fs::path("assets"));
}

/// A data folder whose player has accepted the consent and has a save, so the login waits 3.2 s.
fs::path ReturningPlayer() {
    const fs::path data = fs::temp_directory_path() / ("mahjong_boot_bench_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"privacyKey4": 1})";
    return data;
}

/// Runs the game headless for the given game seconds; the exit status, or -1.
int Run(const fs::path& data, const std::string& seconds) {
    std::vector<std::string> args{Binary().string(), "--headless", "--seconds", seconds, "--data-dir", data.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env{"MAHJONG_ASSETS=" + Assets().string(), "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

/// 0.5 s logo wait + the start-up frames + 3.2 s login wait + the switch: the game scene's first frame is at about
/// 3.93 s of game time, so 3.95 s ends on its first frames.
void BM_BootToGameScene(benchmark::State& state) {
    const fs::path data = ReturningPlayer();
    if (Run(data, "0.1") != 0) { // the first run makes the save, as a returning player has one
        state.SkipWithError("the game did not run");
        return;
    }
    for (auto _ : state) {
        if (Run(data, "3.95") != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    fs::remove_all(data);
}
BENCHMARK(BM_BootToGameScene)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

/// The same process stopped after the first frame: what the boot costs beyond starting and stopping.
void BM_StartAndStop(benchmark::State& state) {
    const fs::path data = ReturningPlayer();
    for (auto _ : state) {
        if (Run(data, "0.016") != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    fs::remove_all(data);
}
BENCHMARK(BM_StartAndStop)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
