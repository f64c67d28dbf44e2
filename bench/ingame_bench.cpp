// The in-level page over the largest board in the shipped game scene: one frame of logic (page, power-up bar,
// board and dock at rest) and the offscreen drawing of that frame at the design resolution.
#include "engine/app/Engine.h"
#include "engine/app/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/sdl/OffscreenTarget.h"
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

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using flow::GameController;
using flow::PUController;
using flow::PUType;
using flow::UIGame;

using board::LevelController;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LARGEST_LAYOUT = 899; ///< 171 tiles on 6 layers
constexpr int WARM_UP_FRAMES = 900; ///< 15 s: the spawn sweep has ended and the page has settled

/// The game scene (a development run) once, then the largest board entered with the page and its bar shown.
void EnterLargestBoard() {
    static const bool loaded = [] {
        eng::Log::SetConsole(false);
        eng::Time::SetVirtual(true);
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
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        eng::Engine::Main().RunFrame(FRAME);
    }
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
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(FrameOfTheInLevelPage)->Unit(benchmark::kMicrosecond);

void DrawTheInLevelPage(benchmark::State& state) {
    EnterLargestBoard();
    std::string error;
    auto target = eng::OffscreenTarget::Create(eng::REFERENCE_WIDTH, eng::REFERENCE_HEIGHT, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::SceneRenderer drawer;
    drawer.Render(target->renderer()); // warm: uploads, glyphs, layouts
    drawer.Render(target->renderer());
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        drawer.Render(target->renderer());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(DrawTheInLevelPage)->Unit(benchmark::kMillisecond);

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
