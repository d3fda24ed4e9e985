// BulletEffectRoller: the rarity walk, the weighted draw within a rarity, group avoidance, and the shape of a
// roll. Exact boundaries come from a scripted source; distributions from a seeded generator with wide margins.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/bullets/BulletEffectRoller.h"
#include "tests/game/bullets/BulletFixtures.h"

namespace {

using BulletTesting::Effect;
using BulletTesting::ScriptedRandom;
using Korvane::BulletEffectRoller;
using Korvane::Config::BulletExEffConfig;

/// Five rarities, each with effects in distinct groups (group = 10 * rarity + index).
std::vector<BulletExEffConfig> FullTable() {
    std::vector<BulletExEffConfig> table;
    int id = 1;
    // Ids run from 1 to 20, and every row has its own group: rarity 2 holds groups 20 to 23 with
    // weights 1 to 4. A group repeated within a roll can therefore only mean that the same row was
    // drawn twice.
    for (int rarity = 1; rarity <= 5; ++rarity)
        for (int i = 0; i < 4; ++i) table.push_back(Effect(id++, "exDmg,0.1", rarity, 10 * rarity + i, 1 + i));
    return table;
}

class BulletEffectRollerTest : public ::testing::Test {
protected:
    void SetUp() override { BulletEffectRoller::Build(FullTable()); }
    // The random source is handed over by address and is either the fixture's member or a local of
    // the test body, so it is detached here before the fixture goes away. Resetting the roller
    // keeps a table built by one test out of the next.
    void TearDown() override {
        Engine::Random::SetSource(nullptr);
        BulletEffectRoller::Reset();
    }
    void Seeded(uint64_t seed) {
        rng.Seed(seed);
        Engine::Random::SetSource(&rng);
    }
    Engine::Random rng;
};

TEST_F(BulletEffectRollerTest, RarityWalkBoundaries) {
    // The draw is 0..98 inclusive; each weight takes the draws up to and including itself.
    const std::vector<std::pair<int, int>> drawToRarity = {{0, 1},  {40, 1}, {41, 2}, {65, 2}, {66, 3},
                                                           {85, 3}, {86, 4}, {95, 4}, {96, 5}, {98, 5}};
    // The cumulative bounds are 40, 65, 85 and 95, and each bound still belongs to the lower
    // rarity. Rarity 1 thus covers 41 draws (0 to 40), rarity 2 covers 25 (41 to 65), and rarity 5
    // is left with three (96 to 98).
    for (auto [draw, rarity] : drawToRarity) {
        ScriptedRandom scripted({draw});
        Engine::Random::SetSource(&scripted);
        EXPECT_EQ(BulletEffectRoller::GetRandomRare(), rarity) << "draw " << draw;
        // The upper bound is exclusive, so 99 itself is not drawn.
        EXPECT_EQ(scripted.ranges.at(0), std::make_pair(0, 99));
    }
}

TEST_F(BulletEffectRollerTest, RarityDistributionFollowsTheWeightsPlusOne) {
    Seeded(20240611);
    const int draws = 99000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[BulletEffectRoller::GetRandomRare()];
    const std::map<int, double> expected = {{1, 41 / 99.0}, {2, 25 / 99.0}, {3, 20 / 99.0}, {4, 10 / 99.0},
                                            {5, 3 / 99.0}};
    // This has to come before the loop below: indexing the map with a missing rarity would insert
    // it and hide that it was not drawn.
    EXPECT_EQ(counts.size(), 5u);
    for (auto [rarity, share] : expected)
        EXPECT_NEAR(counts[rarity] / static_cast<double>(draws), share, 0.01) << "rarity " << rarity;
}

TEST_F(BulletEffectRollerTest, WeightedDrawWithinARarity) {
    BulletEffectRoller::Build({Effect(1, "", 2, 1, 1), Effect(2, "", 2, 2, 3), Effect(3, "", 2, 3, 0),
                               Effect(4, "", 2, 4, 6)});
    // Draw 0..10: effect 1 takes 0-1, effect 2 takes 2-4, the weightless one nothing, effect 4 takes 5-10.
    const std::vector<std::pair<int, int>> drawToId = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 4}, {10, 4}};
    for (auto [draw, id] : drawToId) {
        ScriptedRandom scripted({draw});
        Engine::Random::SetSource(&scripted);
        auto effect = BulletEffectRoller::GetFromRarity(2);
        ASSERT_TRUE(effect.has_value());
        EXPECT_EQ(effect->Id, id) << "draw " << draw;
        // The weights 1, 3, 0 and 6 add up to 10, and the exclusive bound is one more than that,
        // which gives eleven possible draws.
        EXPECT_EQ(scripted.ranges.at(0), std::make_pair(0, 11));
    }

    Seeded(7);
    std::map<int, int> counts;
    const int draws = 55000;
    for (int i = 0; i < draws; ++i) ++counts[BulletEffectRoller::GetFromRarity(2)->Id];
    // The extra draw goes to the first effect of the pool, so weight 1 yields 2 of 11 rather than
    // 1 of 10.
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 2 / 11.0, 0.015);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 3 / 11.0, 0.015);
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[4] / static_cast<double>(draws), 6 / 11.0, 0.015);
}

TEST_F(BulletEffectRollerTest, AWeightlessEffectFirstInItsPoolWinsADrawOfZero) {
    BulletEffectRoller::Build({Effect(1, "", 3, 1, 0), Effect(2, "", 3, 2, 5)});
    // Draw 0 does not exceed the running sum of 0 after the first effect, so that effect wins.
    // Draw 1 passes it and falls within the next sum of 5.
    ScriptedRandom scripted({0, 1});
    Engine::Random::SetSource(&scripted);
    EXPECT_EQ(BulletEffectRoller::GetFromRarity(3)->Id, 1);
    EXPECT_EQ(BulletEffectRoller::GetFromRarity(3)->Id, 2);
}

TEST_F(BulletEffectRollerTest, ExcludedGroupsAreAvoidedUnlessTheyAreAllTheRarityHas) {
    BulletEffectRoller::Build({Effect(1, "", 1, 7, 5), Effect(2, "", 1, 8, 5), Effect(3, "", 2, 7, 5),
                               Effect(4, "", 2, 7, 5)});
    Seeded(99);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(BulletEffectRoller::GetFromRarity(1, {7})->Id, 2);
    // Seeing both ids shows that dropping the exclusion brings back the whole weighted pool, not
    // just its first row.
    std::set<int> repeated;
    for (int i = 0; i < 500; ++i) repeated.insert(BulletEffectRoller::GetFromRarity(2, {7})->Id);
    EXPECT_EQ(repeated, (std::set<int>{3, 4})) << "every rarity-2 effect is in group 7: the exclusion is dropped";
    EXPECT_FALSE(BulletEffectRoller::GetFromRarity(4).has_value()) << "a rarity without effects draws nothing";
}

TEST_F(BulletEffectRollerTest, ARollFillsTheUnlockedSlotsWithoutRepeatingAGroup) {
    Seeded(5);
    // Both locked groups exist in the table. Even if all three draws land on rarity 1, groups 10,
    // 12 and 13 are still free, so the fallback that permits a repeat is not reached in these
    // trials.
    const std::vector<int32_t> locked = {11, 22};
    for (int trial = 0; trial < 300; ++trial) {
        const auto rolled = BulletEffectRoller::Roll(locked);
        ASSERT_EQ(rolled.size(), 3u) << "two locked effects leave three draws";
        std::set<int> groups(locked.begin(), locked.end());
        for (const auto& e : rolled) EXPECT_TRUE(groups.insert(e.Group).second) << "group " << e.Group << " repeated";
    }
    EXPECT_EQ(BulletEffectRoller::Roll().size(), 5u);

    ScriptedRandom scripted({});
    Engine::Random::SetSource(&scripted);
    // None of these groups is in the table; the number of locked entries alone leaves no slot to
    // fill.
    EXPECT_TRUE(BulletEffectRoller::Roll({1, 2, 3, 4, 5}).empty());
    EXPECT_TRUE(scripted.ranges.empty()) << "five locked effects: no draw at all";
}

TEST_F(BulletEffectRollerTest, WithoutRarityFiveEffectsAboutThreePercentOfDrawsComeBackEmpty) {
    auto table = FullTable();
    // Draws 96 to 98 now pick a rarity with no pool. Such a slot is left out of the result, so a
    // roll can be shorter than five.
    std::erase_if(table, [](const BulletExEffConfig& e) { return e.Rarity == 5; });
    BulletEffectRoller::Build(table);
    Seeded(31337);
    const int rolls = 20000;
    long slots = 0;
    for (int i = 0; i < rolls; ++i) slots += static_cast<long>(BulletEffectRoller::Roll().size());
    const double emptyShare = 1.0 - slots / (5.0 * rolls);
    EXPECT_NEAR(emptyShare, 3 / 99.0, 0.01);
}

class BulletEffectRollerTableTest : public Testing::WorldTest {
protected:
    void TearDown() override { BulletEffectRoller::Reset(); }
};

TEST_F(BulletEffectRollerTableTest, BuildsFromTheProgressStoreAndRetriesWhileItIsEmpty) {
    // No test here calls Build: the roller has to fetch its rows from the DataCache on the first
    // draw, so it must start without a table.
    BulletEffectRoller::Reset();
    auto* cache = Korvane::DataCache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(BulletEffectRoller::GetFromRarity(1).has_value()) << "nothing loaded yet";
    cache->BulletExEffConfigs = {Effect(41, "crt,0.1", 1, 1, 1)};
    auto effect = BulletEffectRoller::GetFromRarity(1);
    ASSERT_TRUE(effect.has_value()) << "an empty table is not kept";
    EXPECT_EQ(effect->Id, 41);
}

}  // namespace
