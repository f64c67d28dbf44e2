// Frame cost over a scene of nodes with an Update component each, and allocations per steady frame.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/app/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

// Shared allocation counter; BM_Frame uses the difference between two readings of it.
std::atomic<long long>& g_allocations = bench::g_allocations;

class Spinner : public eng::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        // Changes the transform on each update: a delta time of 1/60 s adds 1.5 degrees. The angle
        // is not wrapped at 360.
        angle += 90.0f * eng::Time::deltaTime();
        transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
};

class Counter : public eng::Component {
public:
    long long ticks = 0;

protected:
    // Together with LateUpdate this adds two ticks per frame, so these nodes exercise both passes.
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// Clears the scene and the global engine state first, since the benchmark may be entered many
// times. Even nodes are Spinners under Root and odd ones are Counters without a parent: 1000 nodes
// give 500 of each.
void BuildScene(int nodes) {
    eng::SceneManager::Reset();
    eng::Lifecycle::Reset();
    eng::Engine::Main().ResetForTests();
    eng::Time::Reset();
    eng::Node* root = eng::Node::Create("Root");
    for (int i = 0; i < nodes; ++i) {
        eng::Node* n = eng::Node::Create("Tile", i % 2 == 0 ? root : nullptr);
        if (i % 2 == 0) {
            n->AddComponent<Spinner>();
        } else {
            n->AddComponent<Counter>();
        }
    }
    // Hooks that stand in for the task, tween and UI passes.
    for (int p = 0; p < eng::PHASE_COUNT; ++p) {
        (void)eng::Engine::Main().AddPhaseHook(static_cast<eng::Phase>(p), [] {});
    }
}

void BM_Frame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    BuildScene(nodes);
    eng::Engine& engine = eng::Engine::Main();
    // Warm-up: Start passes and the first growth of the loop's buffers.
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame(1.0f / 60.0f);
    }
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    // Taken before any named counter is stored, because adding an entry to the counters may itself
    // allocate.
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // Counts the tiles only; Root carries no component and is left out, as it is from the items
    // processed.
    state.counters["nodes"] = nodes;
    state.SetItemsProcessed(state.iterations() * nodes);
    eng::SceneManager::Reset();
}

} // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
