// A level in play killed at random moments and resumed: board, dock and cleared tiles always add up, and no
// settled move is lost.
#include "game/board/LevelSceneFixture.h"

#include "engine/core/Random.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/GameData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using flow::GameController;

using board::LevelController;
using board::PebblorBehavior;

using app::GameData;
using app::RecoverLevelData;

extern char** environ;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

constexpr const char* CHILD_DATA_ENV = "MAHJONG_CRASH_CHILD_DATA";
constexpr const char* PROGRESS = "crash-progress ";
constexpr int TOTAL_TILES = 12 + 15;

struct Progress {
    int board = 0;
    int dock = 0;
};

/// The full game over one layout of 27 cells and ten kinds, its player data in a chosen folder.
class LevelControllerCrash : public boardtest::LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        datatest::LoadTables();
        ASSERT_TRUE(GameData::RegisterData().ok());
        GameData::SetBFromStartScene(true);
        Build({MakeLevel({Block(4, 3), Block(5, 3)})});
    }
    void TearDown() override {
        (void)RecoverLevelData::WaitForWriter(std::chrono::seconds(5));
        GameData::Clear();
        GameData::SetBFromStartScene(false);
        LevelSceneFixture::TearDown();
    }
    /// A free tile of a kind the dock already holds, else the first free tile.
    [[nodiscard]] PebblorBehavior* PickTile() const {
        const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
        for (PebblorBehavior* tile : free) {
            if (dock->CountTiles(*tile) > 0) {
                return tile;
            }
        }
        return free.empty() ? nullptr : free.front();
    }
};

/// Runs this test program's child case with its output on a pipe; the child's id, or -1.
pid_t SpawnChild(const std::filesystem::path& data, int& readEnd) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=LevelControllerCrash.ChildPlaysUntilKilled"};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The child's own temporary folders go under the round's folder: a killed child never removes them.
    std::vector<std::string> env{std::string(CHILD_DATA_ENV) + "=" + data.string(), "TMPDIR=" + data.string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).starts_with("TMPDIR=")) {
            continue;
        }
        env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    readEnd = fds[0];
    return pid;
}

/// Reads the child's progress lines until `moves` of them came or its output ended.
std::vector<Progress> ReadProgress(int fd, int moves) {
    std::vector<Progress> seen;
    std::string pending;
    char buffer[4096];
    while (static_cast<int>(seen.size()) < moves) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (const std::size_t at = line.find(PROGRESS); at != std::string::npos) {
                std::istringstream fields(line.substr(at + std::string(PROGRESS).size()));
                Progress p;
                fields >> p.board >> p.dock;
                seen.push_back(p);
            }
        }
    }
    return seen;
}

} // namespace

// The child: plays the level, one line per settled move, until it is killed or the level ends.
TEST_F(LevelControllerCrash, ChildPlaysUntilKilled) {
    const char* data = std::getenv(CHILD_DATA_ENV);
    if (data == nullptr) {
        GTEST_SKIP() << "run by LevelControllerCrash.AKillAtAnyMomentResumesWithEveryTile";
    }
    eng::Paths::SetPersistentDataPath(data);
    controller->LoadLevel(0, nullptr, "", 0);
    ASSERT_EQ(BoardCount(), TOTAL_TILES);
    while (GameController::lastOutcome == GameController::LevelOutcome::None) {
        PebblorBehavior* tile = PickTile();
        if (tile == nullptr || !LevelController::SubmitElement(*tile)) {
            break;
        }
        StepTime(0.6);
        for (int frame = 0; frame < 600 && !dock->IsSettled(); ++frame) {
            Step();
        }
        // Reported once its snapshot is on disk; the kill comes while later moves are played and written.
        ASSERT_TRUE(RecoverLevelData::WaitForWriter(std::chrono::seconds(30)));
        std::printf("%s%d %d\n", PROGRESS, BoardCount(), DockCount());
        std::fflush(stdout);
    }
}

TEST_F(LevelControllerCrash, AKillAtAnyMomentResumesWithEveryTile) {
    if (std::getenv(CHILD_DATA_ENV) != nullptr || !std::filesystem::exists("/proc/self/exe")) {
        GTEST_SKIP();
    }
    eng::Random::Seed(20261227);
    for (int round = 0; round < 8; ++round) {
        const int killAfter = eng::Random::Range(1, 14);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after move " + std::to_string(killAfter));
        const std::filesystem::path data = DataFile("round" + std::to_string(round));
        std::filesystem::create_directories(data);
        int fd = -1;
        const pid_t child = SpawnChild(data, fd);
        ASSERT_GT(child, 0);
        const std::vector<Progress> seen = ReadProgress(fd, killAfter);
        ::kill(child, SIGKILL);
        int status = 0;
        (void)::waitpid(child, &status, 0);
        ::close(fd);
        ASSERT_GE(seen.size(), 1u) << "the child played";

        eng::Paths::SetPersistentDataPath(data);
        const std::optional<RecoverLevelData> snapshot = RecoverLevelData::GetCurrentLevelData();
        ASSERT_TRUE(snapshot.has_value()) << "a snapshot survives the kill";
        controller->LoadLevelFromSave(0, nullptr, "", 0, *snapshot);
        const int board = BoardCount();
        const int docked = DockCount();
        const int cleared = TOTAL_TILES - board - docked;
        EXPECT_GE(cleared, 0);
        EXPECT_EQ(cleared % 3, 0) << "board " << board << " dock " << docked << ": whole triples cleared";
        // Every reported move was on disk; a write cut by the kill leaves that one or a newer one whole.
        EXPECT_LE(board, seen.back().board) << "no settled move is lost";
        EXPECT_EQ(static_cast<int>(snapshot->AllTileDataList.size()), board);
        EXPECT_EQ(static_cast<int>(snapshot->DockTileIndices.size()), docked);
        LevelController::UnloadLevel();
        eng::Paths::SetPersistentDataPath(m_folder.Path());
    }
}
