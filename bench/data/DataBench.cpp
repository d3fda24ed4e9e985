// Start-up costs of the data layer: reading all seven configuration tables of the shipped content, and
// loading (and saving) a progress file that holds 50 bullets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/data/ConfigLoader.h"
#include "game/data/DataCache.h"
#include "game/data/JsonRecorder.h"

namespace {

Engine::WorldConfig BenchWorld(const std::string& dataDir) {
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    config.assetsRoot = MIRELO_BENCH_ASSETS_DIR;
    config.dataDir = dataDir;
    return config;
}

struct TempFolder {
    TempFolder() {
        path = (std::filesystem::temp_directory_path() / ("mirelo-bench-data-" + std::to_string(std::random_device{}()))).string();
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_LoadAllConfigTables(benchmark::State& state) {
    Engine::World world(BenchWorld(""));
    auto& resources = world.GetResources();
    using namespace Korvane::Config;
    size_t rows = 0;
    for (auto _ : state) {
        resources.ClearCache();  // read and parse from disk every time, as at start-up
        rows = ConfigLoader::LoadConfig<BulletConfig>(resources).size() +
               ConfigLoader::LoadConfig<BulletExEffConfig>(resources).size() +
               ConfigLoader::LoadConfig<MonsterConfig>(resources).size() +
               ConfigLoader::LoadConfig<PCHpInfo>(resources).size() +
               ConfigLoader::LoadConfig<StageInfo>(resources).size() +
               ConfigLoader::LoadConfig<StatLvScaleInfo>(resources).size() +
               ConfigLoader::LoadConfig<GuideConfig>(resources).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllConfigTables)->Unit(benchmark::kMillisecond);

// A store on the shipped tables whose player owns 50 bullets with five effects each, saved once.
Korvane::DataCache& StoreWith50Bullets() {
    Korvane::DataCache* cache = Korvane::DataCache::Instance();
    cache->LoadConfigs();
    cache->LoadPlayerInfo();
    auto& bag = cache->PlayerInfo.BulletInKnapsack;
    bag.clear();
    const auto& configs = cache->BulletConfigs;
    const auto& effects = cache->BulletExEffConfigs;
    for (int i = 0; i < 50 && !configs.empty(); ++i) {
        Korvane::BulletInfo b;
        b.Rank = 1 + i % 30;
        b.ConfigId = configs[static_cast<size_t>(i) % configs.size()].Id;
        for (int e = 0; e < 5 && !effects.empty(); ++e)
            b.EffectIds.push_back(effects[static_cast<size_t>(i * 5 + e) % effects.size()].Id);
        bag.push_back(std::move(b));
    }
    cache->SaveInfoToLocal();
    return *cache;
}

void BM_LoadSaveWith50Bullets(benchmark::State& state) {
    TempFolder data;
    Engine::World world(BenchWorld(data.path));
    Korvane::DataCache& cache = StoreWith50Bullets();
    for (auto _ : state) {
        cache.LoadPlayerInfo();  // read, parse, validate
        benchmark::DoNotOptimize(cache.PlayerInfo.BulletInKnapsack.size());
    }
    state.counters["bullets"] = static_cast<double>(cache.PlayerInfo.BulletInKnapsack.size());
}
BENCHMARK(BM_LoadSaveWith50Bullets)->Unit(benchmark::kMillisecond);

void BM_WriteSaveWith50Bullets(benchmark::State& state) {
    TempFolder data;
    Engine::World world(BenchWorld(data.path));
    Korvane::DataCache& cache = StoreWith50Bullets();
    for (auto _ : state) benchmark::DoNotOptimize(cache.SaveInfoToLocal());  // atomic: temp file, fsync, rename
}
BENCHMARK(BM_WriteSaveWith50Bullets)->Unit(benchmark::kMillisecond);

// A frame holding a burst of changes that each ask for a save (the bot's level-up loop, a death and the stage
// result): the frame's end writes once, so this costs about one save, not one per change.
void BM_FrameWithTenSaveRequests(benchmark::State& state) {
    TempFolder data;
    Engine::World world(BenchWorld(data.path));
    Korvane::DataCache& cache = StoreWith50Bullets();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) cache.UpdateOnlineTime("2026-01-01 00:00:0" + std::to_string(i));
        world.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithTenSaveRequests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
