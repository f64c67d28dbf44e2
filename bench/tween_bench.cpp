// Ten thousand live tweens updated per frame, with a counting operator new reporting heap
// allocations per frame (the goal is none in steady play).
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/Tweens.h"

namespace {

// Shared allocation counter, read once after warm-up and once after the timed loop.
std::atomic<long long>& g_allocations = bench::g_allocations;

constexpr int LIVE_TWEENS = 10000;
constexpr float FRAME = 1.0f / 60.0f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

/// Frames the loop, reporting allocations per frame.
void RunFrames(benchmark::State& state, eng::Tweens& tweens) {
    tweens.Update(FRAME, FRAME); // first frame starts everything
    const long long before = g_allocations.load();
    for (auto _ : state) {
        tweens.Update(FRAME, FRAME);
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["tweens"] = tweens.ActiveCount();
}

void FloatTweens(benchmark::State& state) {
    eng::Tweens tweens;
    // Sized once and never grown, because the getters and setters below keep pointers to its
    // elements.
    std::vector<float> values(LIVE_TWEENS);
    int updates = 0;
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 s to 0.999 s in steps of 0.001, so the turns of the loops spread
        // over many frames and do not all fall in one. Endless looping keeps the number of live
        // tweens constant.
        eng::Tween t = tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * (i % 500))
                           .SetLoops(eng::INFINITE_LOOPS, eng::LoopType::Yoyo);
        // Half of the tweens also carry an update callback, so its cost is part of the figure.
        if (i % 2 == 0) {
            t.OnUpdate([&updates] { ++updates; });
        }
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(FloatTweens)->Unit(benchmark::kMicrosecond);

void MixedTweens(benchmark::State& state) {
    eng::Tweens tweens;
    std::vector<Vec3> values(LIVE_TWEENS);
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        Vec3* v = &values[i];
        auto get = [v] { return *v; };
        auto set = [v](const Vec3& x) { *v = x; };
        // Shares the slots equally among rotation, path, shake and sequence, 2,500 of each. Each
        // sequence holds two more tweens, so 5,000 run nested inside sequences.
        switch (i % 4) {
        case 0:
            tweens.Rotate(get, set, Vec3{0, 0, 720}, 2.0f, eng::RotateMode::Beyond360).SetLoops(-1);
            break;
        case 1:
            tweens.Path(get, set, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1.5f, eng::PathType::CatmullRom)
                .SetLoops(-1, eng::LoopType::Yoyo);
            break;
        // Each shake has its own seed, taken from its index, so the shakes differ from one another
        // but the seeds are the same on every run.
        case 2: tweens.Shake(get, set, 1.0f, Vec3{0.1f, 0.1f, 0}, {.seed = 1u + i}).SetLoops(-1); break;
        default: {
            eng::Sequence s = tweens.NewSequence();
            s.Append(tweens.To(get, set, Vec3{0, 0.15f, 0}, 0.4f))
                .Append(tweens.To(get, set, Vec3{0, -0.15f, 0}, 0.4f))
                .AppendCallback([] {})
                .SetLoops(-1);
        }
        }
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(MixedTweens)->Unit(benchmark::kMicrosecond);

/// Short tweens that end and are made anew every frame, drawing records from the pool.
void ChurningTweens(benchmark::State& state) {
    eng::Tweens tweens;
    std::vector<float> values(LIVE_TWEENS);
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        float* v = &values[i];
        // The standing load: long, looping tweens that stay live while the short ones come and go.
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 10.0f).SetLoops(-1);
    }
    int made = 0;
    float scratch = 0.0f;
    // Makes 100 tweens lasting one FRAME each, so the Update(FRAME, FRAME) after it is long enough
    // to end them. They all write to the same scratch value, as only their creation and end are of
    // interest.
    auto remake = [&tweens, &scratch, &made] {
        for (int k = 0; k < 100; ++k) {
            tweens.To([&scratch] { return scratch; }, [&scratch](float x) { scratch = x; }, 1.0f, FRAME);
            ++made;
        }
    };
    // Two rounds of making and ending tweens run before the count starts, so that the pool already
    // holds records to reuse when the timed loop begins.
    remake();
    tweens.Update(FRAME, FRAME);
    remake();
    tweens.Update(FRAME, FRAME);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        remake();
        tweens.Update(FRAME, FRAME);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["pool"] = static_cast<double>(tweens.PoolSize());
}
BENCHMARK(ChurningTweens)->Unit(benchmark::kMicrosecond);

} // namespace

// The replacements pair malloc with free; GCC cannot see that across inlining.

BENCHMARK_MAIN();
