// Loading the twelve configuration tables: from the files, and from documents already parsed.
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/Tables.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

/// The shipped tables: $MAHJONG_SOURCE_DIR, else the first folder upward from here that has them.
std::filesystem::path ConfigFolder() {
    const std::filesystem::path relative = std::filesystem::path("assets") / "GameRes" / "Configs";
    if (const char* root = std::getenv("MAHJONG_SOURCE_DIR")) {
        return std::filesystem::path(root) / relative;
    }
    // Started in /a/b/build, this tries /a/b/build/assets/GameRes/Configs, then
    // /a/b/assets/GameRes/Configs, and so on up to the root.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / relative)) {
            return dir / relative;
        }
        // The parent of the root folder is the root itself, so the path never becomes empty there;
        // without this break the search would not end.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return relative;
}

void LoadFromFiles(benchmark::State& state) {
    const auto loader = cfg::FolderLoader(ConfigFolder());
    for (auto _ : state) {
        cfg::Tables tables(loader);
        benchmark::DoNotOptimize(&tables);
    }
}
BENCHMARK(LoadFromFiles)->Unit(benchmark::kMillisecond);

void BuildFromParsedDocuments(benchmark::State& state) {
    const auto files = cfg::FolderLoader(ConfigFolder());
    std::map<std::string, cfg::Json> documents;
    for (std::string_view name : cfg::Tables::FILE_NAMES) {
        // Reading and parsing happen here, ahead of the timed loop, which then measures only the
        // building of the tables.
        documents[std::string(name)] = *files(std::string(name));
    }
    // The lambda returns its document by value, so the time includes one copy for each table asked
    // for. A name that is not in FILE_NAMES makes at() throw.
    const cfg::Tables::Loader loader = [&](const std::string& name) { return documents.at(name); };
    for (auto _ : state) {
        cfg::Tables tables(loader);
        benchmark::DoNotOptimize(&tables);
    }
}
BENCHMARK(BuildFromParsedDocuments)->Unit(benchmark::kMillisecond);

void LookUpEveryLevel(benchmark::State& state) {
    const cfg::Tables tables(cfg::FolderLoader(ConfigFolder()));
    for (auto _ : state) {
        int sum = 0;
        // Level ids count from 1, and each one up to 1100 must have a row, since the result is
        // used directly.
        for (int n = 1; n <= 1100; ++n) {
            sum += tables.TbGameLeveConfig().GetOrDefault(n)->Difficulty();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(LookUpEveryLevel);

} // namespace

BENCHMARK_MAIN();
