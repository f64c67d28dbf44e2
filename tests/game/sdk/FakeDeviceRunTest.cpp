// The built game on the fake device: its journal holds the service start-up in order and no secret.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/TestFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* SECRET = "00000000-1111-2222-3333-444444444444";

std::string SourceDir() {
    const char* source = std::getenv("MAHJONG_SOURCE_DIR");
    return source != nullptr ? source : MAHJONG_SOURCE_DIR;
}

std::optional<fs::path> FindBinary() {
    const char* dir = std::getenv("MAHJONG_BINARY_DIR");
    const fs::path candidate = dir != nullptr && *dir != '\0' ? fs::path(dir) / "main" / "mahjong"
                                                              : fs::path(SourceDir()) / "build" / "main" / "mahjong";
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
    }
    return std::nullopt;
}

int RunGame(const fs::path& binary, std::vector<std::string> argv, std::vector<std::string> env, const fs::path& log) {
    argv.insert(argv.begin(), binary.string());
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (!entry.starts_with("MAHJONG_DEVICE") && !entry.starts_with("MAHJONG_ASSETS=")) {
            env.push_back(entry);
        }
    }
    std::vector<char*> cargv;
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    std::vector<char*> cenv;
    for (std::string& e : env) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

TEST(FakeDeviceRun, TheJournalHoldsTheServiceStartUpInOrderAndNoSecret) {
    const std::optional<fs::path> binary = FindBinary();
    if (!binary) {
        GTEST_SKIP() << "the mahjong binary is not built";
    }
    eng::test::TestFolder folder;
    const fs::path journal = folder / "journal.jsonl";
    const int status = RunGame(*binary, {"--headless", "--seconds", "2", "--data-dir", (folder / "data").string()},
                           {"MAHJONG_ASSETS=" + (fs::path(SourceDir()) / "assets").string(), "SDL_VIDEODRIVER=dummy",
                            "SDL_AUDIODRIVER=dummy", "MAHJONG_DEVICE=fake", "MAHJONG_DEVICE_JOURNAL=" + journal.string(),
                            std::string("MAHJONG_REMOTE_APP_SECRET=") + SECRET},
                           folder / "run.log");
    const std::string log = eng::files::ReadAll(folder / "run.log").value_or("");
    ASSERT_EQ(status, 0) << log;
    std::ifstream in(journal);
    std::vector<std::string> starts;
    std::string line;
    std::string all;
    while (std::getline(in, line)) {
        all += line + "\n";
        const auto parsed = eng::json::Parse(line);
        ASSERT_TRUE(parsed.ok()) << line;
        const auto& j = parsed.value();
        if (j["dir"] == "call" && (j["method"] == "init" || j["method"] == "scheduleDailyAlarm")) {
            starts.push_back(j["class"].get<std::string>());
        }
    }
    const std::vector<std::string> expected{
        "com.korvid.gamesdk.core.base.BaseSdk",          "com.korvid.gamesdk.core.ad.AdSdk",
        "com.korvid.gamesdk.core.data.remote.RemoteDataSdk", "com.korvid.gamesdk.core.thinkingdata.ThinkingDataSdk",
        "com.korvid.gamesdk.core.cmp.CMPSdk",            "DailyRemindReceiver"};
    ASSERT_GE(starts.size(), expected.size()) << all;
    EXPECT_EQ(std::vector<std::string>(starts.begin(), starts.begin() + expected.size()), expected) << all;
    EXPECT_EQ(all.find(SECRET), std::string::npos);
    EXPECT_EQ(log.find(SECRET), std::string::npos);
}
