// Benchmarks of the framework's core services: event sends, timer passes, memory-pool cycles.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/time/Time.h"
#include "framework/core/GameEvent.h"
#include "framework/core/LoopTimer.h"
#include "framework/core/MemoryPool.h"
#include "framework/core/TimerManager.h"

namespace {

std::atomic<long long>& s_allocations = bench::g_allocations;

/// Allocations per iteration since `start`, as a benchmark counter.
void ReportAllocations(benchmark::State& state, long long start) {
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(s_allocations.load() - start), benchmark::Counter::kAvgIterations);
}

// The handler does next to nothing, so the time measured is that of the dispatch.
struct Listener {
    int sum = 0;
    void OnValue(int value) { sum += value; }
};

void BM_EventSend(benchmark::State& state) {
    // The library may call this function several times to settle the iteration count. The static
    // counter gives each call an event id of its own, apart from those of earlier runs.
    static int nextId = 900000;
    const int id = ++nextId;
    // Sized once and never grown: the listeners are registered by address, and a reallocation
    // would move them.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) {
        BrineFramework::GameEvent::AddEventListener(id, &listener, &Listener::OnValue);
    }
    BrineFramework::GameEvent::Send(id, 1); // warm
    const long long start = s_allocations.load();
    for (auto _ : state) {
        BrineFramework::GameEvent::Send(id, 1);
    }
    ReportAllocations(state, start);
    benchmark::DoNotOptimize(listeners.front().sum);
    // The listeners die with this function, so they are unregistered before it returns.
    for (Listener& listener : listeners) {
        BrineFramework::GameEvent::RemoveEventListener(id, &listener, &Listener::OnValue);
    }
}
BENCHMARK(BM_EventSend)->Arg(1)->Arg(10)->Arg(100);

void BM_TimersAdvancedPerFrame(benchmark::State& state) {
    using BrineFramework::Timer;
    eng::Time::Reset();
    Timer::TimerManager& manager = Timer::TimerManager::Instance();
    // The manager is shared by the whole process, so each run starts by clearing it.
    manager.Reset();
    long long fired = 0;
    std::vector<std::shared_ptr<BrineFramework::LoopTimer>> timers;
    // The 10,000 timers fall into eight groups of 1,250: i = 0 gets 0.25 s, i = 7 gets 2 s, and i
    // = 8 starts again at 0.25 s. If each fires once per interval, that is about 226 calls per
    // frame on average.
    for (int i = 0; i < state.range(0); ++i) {
        // Intervals from 0.25 s to 2 s: some loops fire in most frames.
        timers.push_back(Timer::LoopAction(
            0.25f + 0.25f * static_cast<float>(i % 8), [&fired] { ++fired; }, [](float) {}));
    }
    eng::Time::Advance(1.0f / 60.0f);
    manager.Update(); // the timers join the active list
    const long long start = s_allocations.load();
    for (auto _ : state) {
        eng::Time::Advance(1.0f / 60.0f);
        manager.Update();
    }
    ReportAllocations(state, start);
    state.counters["fired_per_frame"] =
        benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
    // The callbacks hold a reference to the local fired, so the timers must be dropped before the
    // function returns.
    manager.Reset();
}
BENCHMARK(BM_TimersAdvancedPerFrame)->Arg(10000);

struct Record : BrineFramework::IMemory {
    int value = 0;
    void Clear() override { value = 0; }
};

void BM_MemoryPoolAcquireRelease(benchmark::State& state) {
    using BrineFramework::MemoryPool;
    // One record is put in the pool ahead of the count, enough for a loop that holds a single
    // record at a time. RemoveAll at the end keeps records from piling up over repeated runs.
    MemoryPool::Add<Record>(1);
    const long long start = s_allocations.load();
    for (auto _ : state) {
        Record* record = MemoryPool::Acquire<Record>();
        record->value = 1;
        MemoryPool::Release(record);
    }
    ReportAllocations(state, start);
    MemoryPool::RemoveAll<Record>();
}
BENCHMARK(BM_MemoryPoolAcquireRelease);

} // namespace

BENCHMARK_MAIN();
