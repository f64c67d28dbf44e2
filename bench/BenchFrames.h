// Frames of a settled board for the benchmarks: the largest layout, the warm-up, and drawing loops that count
// allocations. Include it from the program's one source file (it brings AllocationCounter.h).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/sdl/OffscreenTarget.h"

#include "AllocationCounter.h"

namespace benchframes {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LARGEST_LAYOUT = 899; ///< 171 tiles on 6 layers
constexpr int WARM_UP_FRAMES = 900; ///< 15 s: the spawn sweep has ended and the page has settled

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Engine::Main().RunFrame(FRAME);
    }
}

/// Sets allocs_per_frame from the allocations counted since before.
inline void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

/// How a drawing benchmark treats the world under the canvases.
enum class World : int { Kept = 0, Redrawn = 1 };

/// Draws the loaded scenes offscreen at the design resolution once per iteration (software renderer), after
/// three warm frames (uploads, glyphs, layouts, kept copies), and reports the allocations per frame.
inline void DrawFrames(benchmark::State& state, World world) {
    std::string error;
    auto target = eng::OffscreenTarget::Create(eng::REFERENCE_WIDTH, eng::REFERENCE_HEIGHT, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::SceneRenderer drawer;
    drawer.SetWorldKept(world == World::Kept);
    for (int i = 0; i < 3; ++i) {
        drawer.Render(target->renderer());
    }
    const std::uint64_t keptBefore = drawer.keptWorldFrames();
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        drawer.Render(target->renderer());
    }
    CountAllocations(state, before);
    state.counters["world_kept"] =
        static_cast<double>(drawer.keptWorldFrames() - keptBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

} // namespace benchframes
