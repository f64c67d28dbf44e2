// The native bridge: one message dispatched to its handlers, and one analytics record written.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "game/sdk/GameBAData.h"
#include "game/sdk/GameSDKCallbackListener.h"

using Marrowlight::GameSDK::BAMainStageData;

using Marrowlight::GameSDK::GameSDKCallbackListener;

namespace {

int s_sink = 0;
void Handler(int code) {
    s_sink += code;
}

/// One "OnFullAdClosed" message: parse, then raise the event to n subscribers.
void BM_DispatchMessage(benchmark::State& state) {
    eng::StaticResets::ResetAll();
    const int subscribers = static_cast<int>(state.range(0));
    for (int i = 0; i < subscribers; ++i) {
        GameSDKCallbackListener::OnFullAdClosedEvent.Add(&Handler);
    }
    const std::string payload = "0";
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameSDKCallbackListener::Receive("OnFullAdClosed", payload));
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
    eng::StaticResets::ResetAll();
}
BENCHMARK(BM_DispatchMessage)->Arg(1)->Arg(10);

/// One main-stage-sized record written as its JSON text.
void BM_WriteAnalyticsRecord(benchmark::State& state) {
    BAMainStageData record;
    record.stage_id = "12";
    record.stage_form_id = "cfg-12-a";
    record.tool_use = {{"1", 2}, {"2", 1}};
    for (auto _ : state) {
        std::string text = record.ToJson();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteAnalyticsRecord);

} // namespace

BENCHMARK_MAIN();
