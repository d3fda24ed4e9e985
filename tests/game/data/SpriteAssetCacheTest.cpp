// Atlases keyed by name less "Atlas", and guide pictures matched by name ending in load order.
#include <gtest/gtest.h>

#include "game/data/SpriteAssetCache.h"
#include "tests/game/data/DataTestWorld.h"

using Korvane::SpriteAssetCache;

namespace {

// Both tests query the shared cache built over the fixture's world: one looks up single sprites by
// atlas key and name, where a miss in either gives null, the other collects guide pictures by name
// ending.
class SpriteAssetCacheTest : public DataTesting::DataTest {};

TEST_F(SpriteAssetCacheTest, FindsSpritesByAtlasKeyAndName) {
    SpriteAssetCache* cache = SpriteAssetCache::Instance();
    ASSERT_NE(cache, nullptr);
    auto slime = cache->Get("MonsterSprite", "slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Name(), "slime");
    EXPECT_NE(cache->Get("BulletSprite", "shot_fire"), nullptr);
    EXPECT_EQ(cache->Get("MonsterSpriteAtlas", "slime"), nullptr);  // the key has no "Atlas"
    EXPECT_EQ(cache->Get("MonsterSprite", "dragon"), nullptr);
    EXPECT_EQ(cache->Get("EffectSprite", "boom"), nullptr);
    // Both occurrences of "Atlas" go, the leading one too, which leaves "Icon".
    EXPECT_EQ(SpriteAssetCache::AtlasKey("AtlasIconAtlas"), "Icon");
}

TEST_F(SpriteAssetCacheTest, GuidesMatchTheFirstPictureEndingWithEachPattern) {
    SpriteAssetCache* cache = SpriteAssetCache::Instance();
    std::vector<std::string> names;
    // "_1" takes guide_a_1, "_9" matches nothing and adds no entry, and "b_1" reaches guide_b_1,
    // which "_1" passed over.
    for (const auto& s : cache->GetGuides({"_1", "_2", "_9", "b_1"})) names.push_back(s->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"guide_a_1", "guide_a_2", "guide_b_1"}));
    EXPECT_TRUE(cache->GetGuides({}).empty());
}

}  // namespace
