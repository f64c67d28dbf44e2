// The in-level page over the largest board in the shipped game scene: one frame of logic (page, power-up bar,
// board and dock at rest) and the offscreen drawing of that frame at the design resolution.
#include "engine/app/Engine.h"
#include "engine/app/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/EngineServices.h"
#include "engine/time/Time.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"

#include "BenchDataFolder.h"
#include "BenchFlight.h"
#include "BenchFrames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using flow::GameController;
using flow::PUController;
using flow::PUType;
using flow::UIGame;

using board::LevelController;

namespace {

using benchframes::FRAME;
using benchframes::LARGEST_LAYOUT;
using benchframes::WARM_UP_FRAMES;

/// The game scene (a development run) once, then the largest board entered with the page and its bar shown.
void EnterLargestBoard() {
    static const bool loaded = [] {
        eng::Log::SetConsole(false);
        eng::Time::SetVirtual(true);
        static const benchdata::TempDataFolder data;
        static eng::EngineServices services(eng::Engine::Main());
        BrineFramework::FrameworkComponents::Register();
        GameComponents::Register();
        eng::InstallRendering();
        eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(eng::Paths::AssetsRoot()));
        std::string error;
        if (!eng::SceneManager::LoadSceneNow("GameScene", &error)) {
            std::fprintf(stderr, "ingame_bench: %s\n", error.c_str());
            std::abort();
        }
        eng::Engine::Main().RunFrame(FRAME);
        return true;
    }();
    (void)loaded;
    GameController::LoadLevel(LARGEST_LAYOUT, nullptr, "", 0, true);
    benchframes::RunFrames(WARM_UP_FRAMES);
    for (PUType type : {PUType::Hint, PUType::Shuffle, PUType::Undo, PUType::ExtraSlot}) {
        PUController::SetPowerUpAmount(type, 3);
    }
}

void FrameOfTheInLevelPage(benchmark::State& state) {
    EnterLargestBoard();
    if (!kit::PageManager::IsPageDisplayed<UIGame>()) {
        state.SkipWithError("the in-level page is not shown");
        return;
    }
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        eng::Engine::Main().RunFrame(FRAME);
    }
    state.counters["tiles"] = static_cast<double>(LevelController::LevelGenFunc->m_ActTiles.size());
    benchframes::CountAllocations(state, before);
}
BENCHMARK(FrameOfTheInLevelPage)->Unit(benchmark::kMicrosecond);

/// The page over the board at rest: the world comes from its kept copy, the canvases are drawn.
void DrawTheInLevelPage(benchmark::State& state) {
    EnterLargestBoard();
    benchframes::DrawFrames(state, benchframes::World::Kept);
}
BENCHMARK(DrawTheInLevelPage)->Unit(benchmark::kMillisecond);

/// The same with the world drawn sprite by sprite, as in a frame where the board moves.
void DrawTheInLevelPageWorldRedrawn(benchmark::State& state) {
    EnterLargestBoard();
    benchframes::DrawFrames(state, benchframes::World::Redrawn);
}
BENCHMARK(DrawTheInLevelPageWorldRedrawn)->Unit(benchmark::kMillisecond);

/// The page over the board with one tile flying across it every frame: what lies under the flight comes from
/// the kept copy, the flying tile and what is over it are drawn.
void DrawTheInLevelPageTileMoving(benchmark::State& state) {
    EnterLargestBoard();
    benchflight::FlyingTile flying;
    if (!flying.found()) {
        state.SkipWithError("no free tile on the board");
        return;
    }
    benchframes::DrawFrames(state, benchframes::World::Kept, [&](int frame) { flying.Step(frame); });
}
BENCHMARK(DrawTheInLevelPageTileMoving)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::SceneManager::Reset();
    eng::Engine::Main().Shutdown();
    return 0;
}
