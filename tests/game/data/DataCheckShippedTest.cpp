// The data check over the game's own content, as the build copies it.
#include <gtest/gtest.h>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "game/data/DataCheck.h"
#include "game/data/DataCache.h"
#include "tests/support/HeadlessWorld.h"

using Korvane::Config::DataCheck;

namespace {

TEST(DataCheckShipped, TheGamesOwnTablesAreSound) {
    const std::string assets = Testing::AssetsDir();
    Engine::AssetFileSystem fs(assets);
    ASSERT_TRUE(fs.IsDirectory("Config")) << "no configuration tables in " << assets;
    Engine::Resources resources(fs);
    std::string report;
    for (const auto& p : DataCheck::Run(resources)) report += "\n  " + p.ToString();
    EXPECT_TRUE(report.empty()) << "problems in the shipped data:" << report;
}

// A first start on the shipped tables: a new player owning the four starting bullets, a stage to fight, the
// five starting effects, and the first guide due.
TEST(DataCheckShipped, AFirstStartOnTheShippedTables) {
    Testing::HeadlessWorld world;
    Korvane::DataCache* data = Korvane::DataCache::Instance();
    data->LoadData();
    EXPECT_TRUE(data->CreatedNewInfo());
    EXPECT_EQ(data->PlayerInfo.BulletInKnapsack.size(), 4u);
    EXPECT_EQ(data->PlayerInfo.BulletInUsing, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_GT(data->PlayerInfo.Hp, 0);
    EXPECT_EQ(data->CurStageInfo.Level, 1);
    EXPECT_FALSE(data->GetMonstersByStage(1).empty());
    EXPECT_EQ(data->GetInitialEffects().size(), 5u);
    EXPECT_TRUE(data->GetPlayerGuide().has_value());
}

}  // namespace
