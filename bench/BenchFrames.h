// Frames of a settled board for the benchmarks: the largest layout, the warm-up, and drawing loops that count
// allocations. Include it from the program's one source file (it brings AllocationCounter.h).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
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

/// The design-resolution offscreen target of the drawing benchmarks (software renderer); none, with the
/// benchmark skipped, when it cannot be made.
inline std::unique_ptr<eng::OffscreenTarget> MakeTarget(benchmark::State& state) {
    std::string error;
    auto target = eng::OffscreenTarget::Create(eng::REFERENCE_WIDTH, eng::REFERENCE_HEIGHT, error);
    if (!target) {
        state.SkipWithError(error.c_str());
    }
    return target;
}

/// Draws the loaded scenes offscreen at the design resolution once per iteration (software renderer), after
/// three warm frames (uploads, glyphs, layouts, kept copies), and reports the allocations per frame.
/// beforeEach, when given, runs before every frame drawn (the warm ones included) with the frame's number.
inline void DrawFrames(benchmark::State& state, World world, const std::function<void(int)>& beforeEach = {}) {
    auto target = MakeTarget(state);
    if (!target) {
        return;
    }
    eng::SceneRenderer drawer;
    drawer.SetWorldKept(world == World::Kept);
    int frame = 0;
    const auto draw = [&] {
        if (beforeEach) {
            beforeEach(frame);
        }
        ++frame;
        drawer.Render(target->renderer());
    };
    for (int i = 0; i < 3; ++i) {
        draw();
    }
    const std::uint64_t keptBefore = drawer.keptWorldFrames();
    const std::uint64_t partlyBefore = drawer.partlyKeptWorldFrames();
    std::size_t worldDraws = 0;
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        draw();
        worldDraws += drawer.lastWorldDraws();
    }
    CountAllocations(state, before);
    const auto perFrame = [&](double count) {
        return count / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    };
    state.counters["world_kept"] = perFrame(static_cast<double>(drawer.keptWorldFrames() - keptBefore));
    state.counters["world_partly_kept"] =
        perFrame(static_cast<double>(drawer.partlyKeptWorldFrames() - partlyBefore));
    state.counters["sprites_drawn"] = perFrame(static_cast<double>(worldDraws));
}

} // namespace benchframes
