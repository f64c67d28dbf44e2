// The board: generating every shipped layout, loading the level database, the free-state refresh.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/ConfigHelper.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileGameData.h"

#include "BenchLevels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using benchlevels::Database;

/// Builds a level as the level controller does in the full game: configuration text, kinds, placement.
std::unique_ptr<board::LevelGenFunc> Generate(int index) {
    // This first call also silences the console and reads the configuration tables, so it comes
    // before anything that may look a table up.
    board::LevelDatabase& db = Database();
    board::LevelData& level = *db.GetLevel(index);
    board::LevelScaler scaler;
    scaler.Init(5.0f, 0.5f);
    scaler.Recalculate(level, board::TileGameData{});
    board::LevelGenEnv env;
    // The environment is filled in before the generator is built, and the same one goes to
    // AvailableForLevel below, so both work for the same level index.
    env.fromStartScene = true;
    env.loadedLevelIndex = index;
    auto gen = std::make_unique<board::LevelGenFunc>(level, nullptr, db, env);
    (void)gen->ParseDynamicConfig(gen->GetWinFailLevelCfg());
    gen->SpawnObjects(db.AvailableForLevel(&level, gen->GetMaxPieceNumber(), false, env));
    // A tile's free state depends on the cells of the layers above it, so this pass waits until
    // SpawnObjects has placed the whole board.
    gen->UpdateClickableStates(false);
    return gen;
}

/// One iteration generates all 1,100 layouts; counters give the median and worst single layout.
void GenerateEveryLayout(benchmark::State& state) {
    const int count = Database().AmountOfLevels();
    // Seeded once, ahead of all passes: a rerun repeats the same sequence, but each pass draws on
    // from where the last one stopped instead of starting over.
    eng::Random::Seed(1);
    std::vector<double> micros(static_cast<size_t>(count));
    std::vector<double> worst(static_cast<size_t>(count), 0.0);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            auto gen = Generate(i);
            benchmark::DoNotOptimize(gen.get());
            // The clock is read while gen is still alive, so freeing the level counts in the
            // benchmark's total time but not in the figure for this layout.
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            micros[static_cast<size_t>(i)] = took.count();
            // The two lists differ after several passes. A layout that takes 900 us in one pass
            // and 300 us in the last leaves 300 in micros and 900 in worst.
            worst[static_cast<size_t>(i)] = std::max(worst[static_cast<size_t>(i)], took.count());
        }
    }
    // Sorting works on a copy, and worst stays unsorted because a position in it is the level
    // index reported as worst_level. With 1,100 layouts the median is entry 550, the upper of the
    // two middle values.
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto worstIt = std::max_element(worst.begin(), worst.end());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = *worstIt;
    state.counters["worst_level"] = static_cast<double>(worstIt - worst.begin());
}
BENCHMARK(GenerateEveryLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadDatabase(benchmark::State& state) {
    (void)Database();
    // The shared database was fetched above so that its one-time set-up stays out of the first
    // timed pass.
    for (auto _ : state) {
        auto loaded = board::LevelDatabase::Load();
        benchmark::DoNotOptimize(loaded.ok());
    }
}
BENCHMARK(LoadDatabase)->Unit(benchmark::kMillisecond);

/// The full free-state refresh (every tile against every cell of every higher layer) on the largest layout.
void RefreshFreeStatesOnTheLargestLayout(benchmark::State& state) {
    const board::LevelDatabase& db = Database();
    int largest = 0;
    for (int i = 0; i < db.AmountOfLevels(); ++i) {
        // The strict comparison keeps the lowest index when several layouts have the same number
        // of filled cells.
        if (db.GetLevel(i)->GetAmountOfFilledCells() > db.GetLevel(largest)->GetAmountOfFilledCells()) {
            largest = i;
        }
    }
    auto gen = Generate(largest);
    for (auto _ : state) {
        gen->UpdateClickableStates(false);
        benchmark::ClobberMemory();
    }
    state.counters["level"] = largest;
    state.counters["tiles"] = static_cast<double>(gen->BoardTiles().size());
    state.counters["layers"] = db.GetLevel(largest)->AmountOfLayers();
}
BENCHMARK(RefreshFreeStatesOnTheLargestLayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
