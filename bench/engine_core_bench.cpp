// Speed of the core utilities: map lookups that stay flat as the map grows, and allocation-free draws.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/DotNetRandom.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace {
// A reference and not a second counter: operator new adds to the bench counter, and the reports
// here read that same one.
std::atomic<long long>& g_allocations = bench::g_allocations;
} // namespace

// The replaced new and delete below pair malloc with free; GCC cannot see that they replace each other.

// Counts every allocation of this program, so the draws can report how many they make (none).

namespace {

void ReportAllocations(benchmark::State& state, long before) {
    // The library divides a kAvgIterations counter by the iteration count, so 5,000 allocations
    // over 1,000 iterations show as 5.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_OrderedMapFindText(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::OrderedMap<std::string, int> map;
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
        keys.push_back("key_" + std::to_string(i));
        map.Insert(keys.back(), i);
    }
    eng::DotNetRandom rng(1);
    // The lookup order is drawn beforehand so that the random generator is not timed. The fixed
    // seed gives the same order in each run, and 4096 entries bound how many different keys are
    // touched, even with 65,536 in the map.
    std::vector<int> order(4096);
    for (int& o : order) {
        o = rng.Next(n);
    }
    std::size_t i = 0;
    // Taken after the keys, map and order are built, so their allocations stay out of the count.
    const long before = g_allocations.load();
    for (auto _ : state) {
        // 4096 is a power of two, so the mask wraps the index cheaply: 4095 & 4095 is 4095, and
        // 4096 & 4095 is 0 again. The string_view looks a key up without building a new
        // std::string for the call.
        benchmark::DoNotOptimize(map.Find(std::string_view(keys[static_cast<std::size_t>(order[i++ & 4095])])));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OrderedMapFindText)->Arg(16)->Arg(1024)->Arg(65536);

void BM_OrderedMapFindInt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::OrderedMap<int, int> map;
    for (int i = 0; i < n; ++i) {
        map.Insert(i * 7, i);
    }
    int k = 0;
    for (auto _ : state) {
        // The keys are multiples of 7, so the lookup scales the wrapped counter the same way and
        // always hits. With n = 16 it asks for 0, 7, up to 105, then 0 again.
        benchmark::DoNotOptimize(map.Find((k++ % n) * 7));
    }
}
BENCHMARK(BM_OrderedMapFindInt)->Arg(16)->Arg(1024)->Arg(65536);

void BM_RandomRangeInt(benchmark::State& state) {
    eng::Random::Seed(1);
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Random::Range(0, 51));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    eng::Random::Seed(1);
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Random::Range(-1.0f, 1.0f));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RandomRangeFloat);

void BM_DotNetRandomNext(benchmark::State& state) {
    eng::DotNetRandom rng(999);
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rng.Next(51));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DotNetRandomNext);

void BM_FormatFixed(benchmark::State& state) {
    double v = 12.345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::text::Format("{0:F2}%", v));
        // The value moves on each pass, 12.345 then 12.346, so the work cannot be reduced to
        // formatting one constant.
        v += 0.001;
    }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatShortest(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::text::ToString(v));
        // Repeated float addition gathers rounding error, so the number of digits needed varies
        // from pass to pass.
        v += 0.01f;
    }
}
BENCHMARK(BM_FormatShortest);

} // namespace

BENCHMARK_MAIN();
