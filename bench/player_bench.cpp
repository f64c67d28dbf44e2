// Benchmarks of the player data: the whole-record save, its serialisation, and the level snapshot's writes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"

#include "BenchDataFolder.h"

using flow::GameController;

using board::DockBehavior;
using board::InGameGoldenTreeData;
using board::LevelController;
using board::LevelGenFunc;
using board::PebblorBehavior;
using board::TileData;

using app::GPUserDataManager;
using app::RecoverLevelData;

namespace {

/// The data folder of this run: under TMPDIR (a disk folder by default), so saves pay for their fsyncs.
class DataFolder {
public:
    DataFolder() {
        eng::PlayerPrefs::Reload();
        eng::Log::SetEnabled(false);
        eng::Log::SetConsole(false);
    }

private:
    benchdata::TempDataFolder m_folder;
};

DataFolder& Folder() {
    static DataFolder folder;
    return folder;
}

/// A record as a long-time player has it: a play count for each of 300 levels.
GPUserDataManager& PlayedManager() {
    (void)Folder();
    GPUserDataManager* manager = GPUserDataManager::Instance();
    if (manager->GetAllLevelRecords().empty()) {
        for (int level = 0; level < 300; ++level) {
            manager->RecordLevelEntry(level);
        }
    }
    return *manager;
}

/// A running level with the given number of board tiles and six in the dock.
void StartLevel(int boardTiles) {
    (void)Folder();
    LevelController::LevelGenFunc = std::make_shared<LevelGenFunc>();
    LevelController::LevelGenFunc->m_dynamicCfgStr = "easyHard=3;sameColor=1,2,3;number=36";
    auto kind = std::make_shared<TileData>(TileData{0, 7});
    for (int i = 0; i < boardTiles; ++i) {
        auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
        tile->elementPosition = {i % 12, i / 12, i % 4};
        tile->tileData = kind;
        LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
    }
    auto* dock = eng::Node::Create("Dock")->AddComponent<DockBehavior>();
    for (int slot = 0; slot < 6; ++slot) {
        auto* tile = eng::Node::Create("DockTile")->AddComponent<PebblorBehavior>();
        tile->tileData = kind;
        dock->SetSlotOccupant(slot, tile);
    }
    LevelController::Dock = dock;
    LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
    GameController::isGameActive = true;
}

void BM_SaveWholeRecord(benchmark::State& state) {
    GPUserDataManager& manager = PlayedManager();
    for (auto _ : state) {
        manager.SaveData(true);
    }
    state.counters["bytes"] = static_cast<double>(manager.GetFullDataJson().size());
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMicrosecond);

void BM_SerialiseWholeRecord(benchmark::State& state) {
    GPUserDataManager& manager = PlayedManager();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetFullDataJson());
    }
}
BENCHMARK(BM_SerialiseWholeRecord)->Unit(benchmark::kMicrosecond);

void BM_SnapshotWriteSync(benchmark::State& state) {
    StartLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecoverLevelData::SaveCurrentLevelDataSync();
    }
}
BENCHMARK(BM_SnapshotWriteSync)->Arg(144)->Unit(benchmark::kMicrosecond);

/// The main thread's share of a background save: the snapshot handed to the writer thread, once the previous
/// write has ended.
void BM_SnapshotWriteBackgroundMainThread(benchmark::State& state) {
    StartLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        (void)RecoverLevelData::WaitForWriter(std::chrono::seconds(10));
        state.ResumeTiming();
        RecoverLevelData::SaveCurrentLevelData();
    }
    (void)RecoverLevelData::WaitForWriter(std::chrono::seconds(10));
}
BENCHMARK(BM_SnapshotWriteBackgroundMainThread)->Arg(144)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
