// Benchmarks of the JSON record mapper: a save-sized record to text and back.
#include "engine/core/Log.h"
#include "engine/data/Json.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Visit names each field once for both directions, writing and reading. A field left out of it is
// neither saved nor restored.
struct PlayRecord {
    int levelId = 0;
    int playCount = 0;
    template <class V> void Visit(V& v) {
        v("levelId", levelId);
        v("playCount", playCount);
    }
};

/// About the shape of the player save: scalars, texts, ticks and two lists.
struct SaveLike {
    std::string uid = "a1b2c3d4e5f6";
    std::string username;
    int levelNum = 0;
    int gold = 0;
    std::int64_t lastLoginTicks = 0;
    std::int64_t firstDayTicks = 0;
    float activityPoint = 0.0f;
    bool noAd = false;
    std::vector<PlayRecord> plays;
    std::vector<int> wheel{0, 0, 0, 0, 0, 0};
    template <class V> void Visit(V& v) {
        v("uid", uid);
        v("username", username);
        v("levelNum", levelNum);
        v("gold", gold);
        v("lastLoginTicks", lastLoginTicks);
        v("firstDayTicks", firstDayTicks);
        v("activityPoint", activityPoint);
        v("noAd", noAd);
        v("plays", plays);
        v("wheel", wheel);
    }
};

SaveLike MakeSave() {
    SaveLike save;
    save.levelNum = 812;
    save.gold = 123456;
    // An odd number far above 2^53, which a double cannot hold exactly, so the ticks have to
    // travel as a 64-bit integer to survive.
    save.lastLoginTicks = 638400000000000001;
    save.activityPoint = 17.3f;
    // The list makes up most of the text. Play counts run from 1 to 7 and repeat: i = 6 gives 7,
    // and i = 7 gives 1 again.
    for (int i = 0; i < 800; ++i) {
        save.plays.push_back({i, i % 7 + 1});
    }
    return save;
}

void BM_ToJsonText(benchmark::State& state) {
    SaveLike save = MakeSave();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::json::ToJsonText(save));
    }
}
BENCHMARK(BM_ToJsonText);

void BM_FromJsonText(benchmark::State& state) {
    const std::string text = eng::json::ToJsonText(MakeSave());
    for (auto _ : state) {
        // A new record for each pass, so reading always starts from the defaults and an empty
        // plays list; creating and freeing it is part of the time.
        SaveLike back;
        benchmark::DoNotOptimize(eng::json::FromJsonText(text, back, eng::json::Mode::Lenient).ok());
    }
    // Iterations times text length gives the total bytes read, from which the library reports a
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FromJsonText);

// Parses the same text as BM_FromJsonText but fills no record, so comparing the two shows roughly
// what the mapping adds.
void BM_Parse(benchmark::State& state) {
    const std::string text = eng::json::ToJsonText(MakeSave());
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::json::Parse(text).ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse);

} // namespace

BENCHMARK_MAIN();
