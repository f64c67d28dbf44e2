// A child process saves in a loop and is killed at random moments; each restart must find a whole record at
// least as new as the last save the child finished, and a whole level snapshot or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"

using flow::GameController;

using board::LevelController;
using board::LevelGenFunc;
using board::PebblorBehavior;
using board::TileData;

using app::GPUserDataManager;
using app::RecoverLevelData;

namespace {

constexpr int ROUNDS = 300;
constexpr int MAX_REPORTS_BEFORE_KILL = 8;
constexpr int MAX_SPIN_BEFORE_KILL = 200'000;

/// Where the test folder goes: tmpfs where there is one (the kills test the replace, not the disk, and fsync is
/// cheap there).
std::filesystem::path CrashFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0
                                           ? shm
                                           : std::filesystem::temp_directory_path();
    return base;
}

void StartEngine(const std::filesystem::path& folder) {
    engtest::ResetEngine();
    eng::TaskScheduler::Main().Reset();
    (void)eng::Engine::Main().AddPhaseHook(eng::Phase::Tasks, [] { eng::TaskScheduler::Main().Tick(); });
    eng::Paths::SetPersistentDataPath(folder);
    eng::PlayerPrefs::Reload();
}

void Report(int fd, int version) {
    if (::write(fd, &version, sizeof version) != static_cast<ssize_t>(sizeof version)) {
        ::_exit(3);
    }
}

/// A level of three tiles on the board, for snapshots.
void StartLevel() {
    LevelController::LevelGenFunc = std::make_shared<LevelGenFunc>();
    auto kind = std::make_shared<TileData>();
    for (int i = 0; i < 3; ++i) {
        auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
        tile->elementPosition = {i, i, 0};
        tile->tileData = kind;
        LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
    }
    GameController::isGameActive = true;
}

/// Saves in a loop of random steps, reporting the version of every save that has finished.
[[noreturn]] void RunChild(int fd, unsigned seed, const std::filesystem::path& folder) {
    eng::Log::SetConsole(false);
    StartEngine(folder);
    GPUserDataManager* manager = GPUserDataManager::Instance();
    Report(fd, manager->GetVersion());
    StartLevel();
    std::mt19937 random(seed);
    for (int step = 0;; ++step) {
        switch (random() % 5) {
        case 0:
            manager->AddCoin(1); // a change for the autosave
            manager->RecordLevelEntry(step % 40);
            break;
        case 1:
            engtest::StepFrames(20 + random() % 60); // autosave checks and uploads
            break;
        case 2:
            eng::Engine::Main().SetPaused(true);
            eng::Engine::Main().SetPaused(false);
            break;
        case 3:
            manager->SaveData(true);
            break;
        default:
            LevelController::LoadedLevelIndex = step;
            if (random() % 2 == 0) {
                RecoverLevelData::SaveCurrentLevelData();
            } else {
                RecoverLevelData::SaveCurrentLevelDataSync();
            }
            break;
        }
        Report(fd, manager->GetVersion());
    }
}

/// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, int& version) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&version);
    while (got < sizeof version) {
        const ssize_t n = ::read(fd, bytes + got, sizeof version - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

int CountSetAside(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(SaveCrash, EveryRestartFindsAWholeRecordAtLeastAsNewAsTheLastFinishedSave) {
    eng::Log::SetConsole(false);
    const apptest::TempFolder folder(CrashFolder());
    std::mt19937 random(20240310);
    int lastFinished = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const unsigned childSeed = random();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunChild(pipeFds[1], childSeed, folder.Path());
        }
        ::close(pipeFds[1]);
        const int reportsBeforeKill = 1 + static_cast<int>(random() % MAX_REPORTS_BEFORE_KILL);
        int version = 0;
        for (int i = 0; i < reportsBeforeKill && ReadReport(pipeFds[0], version); ++i) {
            lastFinished = std::max(lastFinished, version);
        }
        volatile int spin = 0;
        for (int i = static_cast<int>(random() % MAX_SPIN_BEFORE_KILL); i > 0; --i) {
            spin = i; // a busy wait of random length, so the kill lands anywhere in a step
        }
        (void)spin;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
        while (ReadReport(pipeFds[0], version)) { // finished before the kill landed
            lastFinished = std::max(lastFinished, version);
        }
        ::close(pipeFds[0]);

        // The restart.
        StartEngine(folder.Path());
        GPUserDataManager* manager = GPUserDataManager::Instance();
        ASSERT_GE(manager->GetVersion(), lastFinished);
        ASSERT_EQ(CountSetAside(folder.Path()), 0) << "a torn save file";
        lastFinished = std::max(lastFinished, manager->GetVersion());
        const std::optional<std::string> snapshot = apptest::ReadText(RecoverLevelData::GetSaveFilePath());
        if (snapshot.has_value()) {
            const eng::Result<RecoverLevelData> parsed = RecoverLevelData::FromJson(*snapshot);
            ASSERT_TRUE(parsed.ok()) << "a torn snapshot: " << parsed.error();
            ASSERT_TRUE(parsed.value().IsValid());
        }
    }
    engtest::ResetEngine();
    eng::TaskScheduler::Main().Reset();
    eng::Paths::Reset();
    eng::PlayerPrefs::Reload();
    EXPECT_GT(lastFinished, ROUNDS);
}
