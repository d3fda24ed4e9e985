// The progress file as read at start-up: any bytes in Infos/PlayerInfo.json load into a playable record
// (the repairs), never crash, and a record once saved loads back unchanged.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/DataCache.h"

namespace {

struct Game {
    std::unique_ptr<Engine::World> world;
    Korvane::DataCache* cache = nullptr;
    std::string infos;
    Game() {
        Fuzz::Init();
        Engine::WorldConfig config;
        config.fixedDelta = 1.0 / 60.0;
        config.assetsRoot = Fuzz::AssetsDir();
        config.dataDir = Fuzz::ScratchDir() + "/data";
        config.seed = 1;
        infos = config.dataDir + "/Infos";
        world = std::make_unique<Engine::World>(config);
        cache = Korvane::DataCache::Instance();
        cache->LoadConfigs();
    }
};

void CheckPlayable(const Korvane::DataCache& cache) {
    const Korvane::PlayerInfo& p = cache.PlayerInfo;
    const int ranks = static_cast<int>(cache.PcHpConfigs.size());
    if (p.Rank < 1 || p.Rank > ranks) Fuzz::Fail("player rank " + std::to_string(p.Rank) + " outside the rank table");
    if (p.StageLevel < 1) Fuzz::Fail("stage level below 1");
    if (p.Coin < 0 || p.Coin > Korvane::DataCache::CurrencyMaxValue) Fuzz::Fail("coins out of range");
    if (p.Diamond < 0 || p.Diamond > Korvane::DataCache::CurrencyMaxValue) Fuzz::Fail("diamonds out of range");
    if (p.CP < 0 || p.CP > Korvane::DataCache::CpMaxValue) Fuzz::Fail("CP out of range");
    for (const Korvane::BulletInfo& b : p.BulletInKnapsack) {
        if (!cache.FindBulletConfig(b.ConfigId)) continue;  // kept for a table that gets the row back
        if (b.Rank < 1 || b.Rank > p.Rank) Fuzz::Fail("bullet rank " + std::to_string(b.Rank) + " outside 1 .. the player's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    Fuzz::Empty(game.infos);
    Fuzz::WriteFile(game.infos + "/PlayerInfo.json", std::string_view(reinterpret_cast<const char*>(data), size));
    Korvane::DataCache& cache = *game.cache;
    cache.LoadPlayerInfo();
    CheckPlayable(cache);
    // Prices and attacks of what the player owns are read by the screens at once.
    for (Korvane::BulletInfo& b : cache.PlayerInfo.BulletInKnapsack) {
        (void)b.CoinCost();
        (void)b.Atk();
    }
    const Engine::OrderedJson first = Korvane::ToJson(cache.PlayerInfo);
    if (!cache.SaveInfoToLocal()) Fuzz::Fail("the repaired record could not be saved");
    cache.LoadPlayerInfo();
    if (Korvane::ToJson(cache.PlayerInfo) != first) Fuzz::Fail("a saved record loads back changed");
    return 0;
}
