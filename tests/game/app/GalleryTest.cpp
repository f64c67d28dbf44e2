// The gallery run: its flag, and a run of the built game that leaves one PNG per registered view.
#include "game/app/Gallery.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/TestFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Binary() {
    const char* dir = std::getenv("MAHJONG_BINARY_DIR");
    return dir != nullptr && *dir != '\0' ? fs::path(dir) / "main" / "mahjong"
                                          : fs::path(MAHJONG_SOURCE_DIR) / "build" / "main" / "mahjong";
}

int RunGame(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> argv{Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    std::vector<std::string> env{"MAHJONG_ASSETS=" + (fs::path(MAHJONG_SOURCE_DIR) / "assets").string(),
                                 "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string(*e).starts_with("MAHJONG_ASSETS=")) {
            env.emplace_back(*e);
        }
    }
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
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

TEST(Gallery, TheFlagIsTakenOutOfTheArgumentsInBothForms) {
    struct Case {
        std::vector<const char*> argv;
        std::string dir;
        bool error;
        std::size_t rest; ///< arguments left, the added frame limit included
    };
    const Case cases[] = {
        {{"mahjong", "--headless", "--gallery", "out"}, "out", false, 2},
        {{"mahjong", "--gallery=shots", "--data-dir", "d"}, "shots", false, 3},
        {{"mahjong", "--headless"}, "", false, 1},
        {{"mahjong", "--gallery"}, "", true, 0},
        {{"mahjong", "--gallery", "--headless"}, "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "");
        std::string dir;
        std::string error;
        const auto rest = Gallery::TakeFlag(static_cast<int>(c.argv.size()), c.argv.data(), dir, error);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(!error.empty(), c.error);
        if (!c.error) {
            EXPECT_EQ(rest.size(), c.rest);
        }
    }
}

TEST(Gallery, ARunLeavesOnePictureOfEveryRegisteredView) {
    ASSERT_TRUE(fs::exists(Binary())) << Binary();
    eng::test::TestFolder folder;
    const fs::path shots = folder.Path() / "gallery";
    ASSERT_EQ(RunGame({"--headless", "--gallery", shots.string(), "--data-dir", (folder.Path() / "data").string()},
                  folder.Path() / "log.txt"),
              0);
    Gallery::RegisterAll();
    ASSERT_GE(Gallery::Entries().size(), 20U);
    for (const Gallery::Entry& entry : Gallery::Entries()) {
        SCOPED_TRACE(entry.className);
        const fs::path png = shots / (entry.className + ".png");
        ASSERT_TRUE(fs::exists(png));
        EXPECT_GT(fs::file_size(png), 20000U) << "a drawn screen, not an empty one";
    }
}
