// Scheduler cost per Tick with many pending delays; also counts heap allocations per Tick.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/task/Tasks.h"
#include "engine/time/Time.h"

namespace {

std::atomic<long long>& g_allocations = bench::g_allocations;

eng::Task<void> DelayLoop(float seconds) {
    for (;;) {
        co_await eng::Delay(seconds, eng::TimeKind::Unscaled);
    }
}

void RunTicks(benchmark::State& state, float seconds) {
    const int count = static_cast<int>(state.range(0));
    eng::Time::Reset();
    eng::TaskScheduler& scheduler = eng::TaskScheduler::Main();
    scheduler.Reset();
    for (int i = 0; i < count; ++i) {
        DelayLoop(seconds).Forget();
    }
    // Warm-up: the lists reach their steady capacity.
    for (int i = 0; i < 3; ++i) {
        eng::Time::Advance(0.016f);
        scheduler.Tick();
    }
    const long long before = g_allocations.load();
    for (auto _ : state) {
        eng::Time::Advance(0.016f);
        scheduler.Tick();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations.load() - before) / ticks;
    state.counters["pending"] = scheduler.PendingCount();
    state.SetItemsProcessed(state.iterations() * count);
    scheduler.Reset();
}

/// Every delay falls due at each Tick: 10,000 resumes and re-registrations per Tick.
void BM_ResumeDueDelays(benchmark::State& state) {
    RunTicks(state, 0.0f);
}

/// No delay falls due: the cost of checking 10,000 pending waits per Tick.
void BM_CheckPendingDelays(benchmark::State& state) {
    RunTicks(state, 1.0e9f);
}

} // namespace

BENCHMARK(BM_ResumeDueDelays)->Arg(10000);
BENCHMARK(BM_CheckPendingDelays)->Arg(10000);

BENCHMARK_MAIN();
