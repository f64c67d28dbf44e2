// Level play through the level controller: one submit-to-clear cycle, and frames over a full board.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/ConfigHelper.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScene.h"
#include "game/flow/GameController.h"

#include "BenchDataFolder.h"
#include "BenchFlight.h"
#include "BenchFrames.h"
#include "BenchLevels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

using flow::GameController;

using board::LevelController;
using board::PebblorBehavior;
using board::TileData;

namespace {

using benchframes::FRAME;
using benchframes::LARGEST_LAYOUT;
using benchframes::WARM_UP_FRAMES;

using benchlevels::Database;
using benchlevels::SharedDatabase;

/// The level scene, built once, with the tweens on the frame loop.
board::LevelSceneParts& Scene() {
    static board::LevelSceneParts parts = [] {
        static const benchdata::TempDataFolder data;
        eng::Time::SetVirtual(true);
        eng::InstallRendering();
        (void)eng::Engine::Main().AddPhaseHook(eng::Phase::Tweens, [] {
            eng::Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
        });
        return board::LevelScene::Build(SharedDatabase(), 720.0f / 1560.0f);
    }();
    return parts;
}

/// The largest layout loaded and still: its spawn sweep has ended.
void LoadLargestBoard() {
    board::LevelSceneParts& scene = Scene();
    GameController::isGameActive = true;
    scene.controller->LoadLevel(LARGEST_LAYOUT, nullptr, "", 0);
    benchframes::RunFrames(WARM_UP_FRAMES);
}

/// Three tiles of one kind on the top layer of level 0, taken one after another until the dock is empty.
void SubmitToClearCycle(benchmark::State& state) {
    board::LevelSceneParts& scene = Scene();
    const TileData* kind = Database().GetTile(0);
    std::int64_t frames = 0;
    for (auto _ : state) {
        GameController::isGameActive = true;
        (void)scene.controller->BuildBoard(0);
        std::array<PebblorBehavior*, 3> tiles{};
        for (int x = 0; x < 3; ++x) {
            tiles[static_cast<std::size_t>(x)] = scene.controller->SpawnBoardTile(kind, {2 * x, 0, 0});
        }
        PebblorBehavior* keep = scene.controller->SpawnBoardTile(Database().GetTile(1), {0, 2, 0});
        benchmark::DoNotOptimize(keep);
        scene.controller->FinishBoard();
        for (PebblorBehavior* tile : tiles) {
            LevelController::SubmitElement(*tile);
        }
        do {
            eng::Engine::Main().RunFrame(FRAME);
            ++frames;
        } while (!scene.dock->IsSettled() || !scene.dock->IsEmpty());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    LevelController::UnloadLevel();
}
BENCHMARK(SubmitToClearCycle)->Unit(benchmark::kMicrosecond);

/// One frame of play over the largest layout: the frame loop with every tile live, no tile moving.
void FrameOfAFullBoard(benchmark::State& state) {
    LoadLargestBoard();
    for (auto _ : state) {
        eng::Engine::Main().RunFrame(FRAME);
    }
    state.counters["tiles"] = static_cast<double>(LevelController::LevelGenFunc->m_ActTiles.size());
    LevelController::UnloadLevel();
}
BENCHMARK(FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

/// Drawing that frame offscreen at the design resolution (software renderer), sprite by sprite.
void DrawAFullBoard(benchmark::State& state) {
    LoadLargestBoard();
    benchframes::DrawFrames(state, benchframes::World::Redrawn);
    LevelController::UnloadLevel();
}
BENCHMARK(DrawAFullBoard)->Unit(benchmark::kMillisecond);

/// The same board at rest with the world kept: signing it finds nothing changed and its copy comes back.
void DrawABoardAtRestWithTheWorldKept(benchmark::State& state) {
    LoadLargestBoard();
    benchframes::DrawFrames(state, benchframes::World::Kept);
    LevelController::UnloadLevel();
}
BENCHMARK(DrawABoardAtRestWithTheWorldKept)->Unit(benchmark::kMillisecond);

/// The same board with one tile flying across it every frame, the world kept under the flight.
void DrawAFullBoardWithATileFlying(benchmark::State& state) {
    LoadLargestBoard();
    {
        benchflight::FlyingTile flying;
        if (!flying.found()) {
            state.SkipWithError("no free tile on the board");
        } else {
            benchframes::DrawFrames(state, benchframes::World::Kept, [&](int frame) { flying.Step(frame); });
        }
    }
    LevelController::UnloadLevel();
}
BENCHMARK(DrawAFullBoardWithATileFlying)->Unit(benchmark::kMillisecond);

/// What the window spends on a frame at rest: signing that board, which finds nothing changed.
void SignAFullBoard(benchmark::State& state) {
    LoadLargestBoard();
    auto target = benchframes::MakeTarget(state);
    if (!target) {
        return;
    }
    eng::SceneRenderer drawer;
    eng::Renderer& renderer = target->renderer();
    drawer.Render(renderer); // warm
    const auto sign = [&] {
        renderer.BeginSignature();
        drawer.Render(renderer);
        return renderer.EndSignature();
    };
    const std::uint64_t first = sign();
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        if (sign() != first) {
            state.SkipWithError("the board changed while at rest");
            break;
        }
    }
    benchframes::CountAllocations(state, before);
    LevelController::UnloadLevel();
}
BENCHMARK(SignAFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The level scene's components unhook from the engine as they go: unload it while the engine lives.
    eng::Engine::Main().Shutdown();
    return 0;
}
