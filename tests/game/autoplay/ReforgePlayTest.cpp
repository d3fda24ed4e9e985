// The bot on the reforge status screen: which effects it keeps locked, which battle bullet it rolls on, and that
// it rolls again while the diamonds last, all by taps on the shipped content.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

class ReforgePlay : public PlayTest {
protected:
    /// Gives the owned bullet at this knapsack index exactly these effects (an id 0 leaves its slot empty).
    void SetEffects(size_t knapsackIndex, const std::vector<int>& ids) {
        BulletInfo& b = Data().PlayerInfo.BulletInKnapsack.at(knapsackIndex);
        b.Initialize();
        b.EffectIds.clear();
        b.Effects.clear();
        for (int id : ids) {
            const Config::BulletExEffConfig* e = id ? Data().FindEffectConfig(id) : nullptr;
            ASSERT_TRUE(id == 0 || e) << "no effect " << id;
            b.EffectIds.push_back(id);
            b.Effects.push_back(e ? std::optional<Config::BulletExEffConfig>(*e) : std::nullopt);
        }
        b.HandleEffects();
    }
    BulletInfo& InSlot(size_t slot) {
        return Data().PlayerInfo.BulletInKnapsack.at(static_cast<size_t>(Data().PlayerInfo.BulletInUsing.at(slot)));
    }
    /// The effect ids of the owned bullet of this kind (the bot may have moved it to the reserve since).
    std::vector<int> EffectsOf(int configId) {
        for (const BulletInfo& b : Data().PlayerInfo.BulletInKnapsack)
            if (b.ConfigId == configId) return b.EffectIds;
        ADD_FAILURE() << "no bullet " << configId;
        return {};
    }
    // A complete set of the damage effects of rarity 4 (nothing left to roll on).
    const std::vector<int> complete{2041, 2042, 2043, 2044, 2045};
};

struct LockCase {
    const char* name;
    std::vector<int> effects;
    int keepRarity;
    std::vector<bool> locked;
};

TEST_F(ReforgePlay, KeepLocksKeepsRareEffectsThatAddDamageAndTheTopRarity) {
    Boot(0, false, true);
    const std::vector<LockCase> cases{
        {"the starting commons", {2995, 2996, 2997, 2998, 2999}, 3, {false, false, false, false, false}},
        // damage +18 % kept; the shield, the common and the extra CP rolled again; the mythic low-HP fury kept
        {"a mixed roll", {2021, 2026, 2066, 2001, 2029}, 3, {true, false, true, false, false}},
        {"rarity 4 throughout", {2041, 2042, 2043, 2044, 2045}, 3, {true, true, true, true, true}},
        {"a higher bar", {2021, 2041, 2061, 2048, 2011}, 4, {false, true, true, false, false}},
        {"an empty slot", {2041, 0, 2042, 2043, 2044}, 3, {true, false, true, true, true}},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetEffects(0, c.effects);
        EXPECT_EQ(AutoplayBot::KeepLocks(Data().PlayerInfo.BulletInKnapsack[0], c.keepRarity), c.locked);
    }
}

TEST_F(ReforgePlay, HitWorthCountsTheEffectsThatAddDamageOnly) {
    Boot(0, false, true);
    BulletInfo& b = Data().PlayerInfo.BulletInKnapsack[0];
    b.Rank = 5;
    SetEffects(0, {2016, 2018, 2026, 2046, 2048});  // shields only
    EXPECT_FLOAT_EQ(AutoplayBot::HitWorth(b), b.Atk()) << "a shield adds no damage to a hit";
    SetEffects(0, {2995, 2996, 2997, 2998, 2999});
    const float fresh = AutoplayBot::HitWorth(b);
    EXPECT_GT(fresh, b.Atk());
    SetEffects(0, complete);
    const float rolled = AutoplayBot::HitWorth(b);
    EXPECT_GT(rolled, fresh * 1.4f) << "damage, critical chance and damage, a finisher";
    b.Rank = 6;
    EXPECT_GT(AutoplayBot::HitWorth(b), rolled) << "the rank's attack counts too";
}

TEST_F(ReforgePlay, TheBotRollsOnTheNeediestBattleBulletWithTheKeptEffectsLockedWhileDiamondsLast) {
    Boot(0);
    Data().PlayerInfo.Diamond = 100000;
    // Slots 0, 1 and 3 have nothing to roll on; slot 2 keeps two effects and rolls three.
    for (size_t slot : {0u, 1u, 3u}) SetEffects(static_cast<size_t>(Data().PlayerInfo.BulletInUsing[slot]), complete);
    SetEffects(static_cast<size_t>(Data().PlayerInfo.BulletInUsing[2]), {2021, 2026, 2066, 2001, 2029});
    std::vector<int> kinds;
    std::vector<std::vector<int>> before;
    for (size_t slot = 0; slot < 4; ++slot) {
        kinds.push_back(InSlot(slot).ConfigId);
        before.push_back(InSlot(slot).EffectIds);
    }
    const int stageDiamonds = Data().StageConfigs.front().StageDia;

    ASSERT_TRUE(PlayUntil([&] { return Count("reforge.close") >= 1; }, 600)) << "the bot never closed a reforge screen";
    ASSERT_LT(Find("stageClear.enter"), Find("reforge.enter")) << "the visit follows the first clear";
    const int rolls = bot->Stats().Rerolls;
    ASSERT_GE(rolls, 1);
    EXPECT_LE(rolls, bot->RerollsPerVisit);
    // Each roll kept at least the two effects locked: 200 and 50 a lock.
    EXPECT_GE(100000 + stageDiamonds - Data().PlayerInfo.Diamond, rolls * 300);
    for (size_t slot : {0u, 1u, 3u}) EXPECT_EQ(EffectsOf(kinds[slot]), before[slot]) << "slot " << slot << " was rolled";
    const std::vector<int> rolled = EffectsOf(kinds[2]);
    ASSERT_EQ(rolled.size(), 5u);
    EXPECT_EQ(rolled[0], 2021) << "the kept damage effect stays";
    EXPECT_EQ(rolled[2], 2066) << "the kept mythic stays";
    EXPECT_NE(rolled, before[2]) << "the others were rolled";
    // Fewer rolls than the visit allows only when nothing is left to roll on.
    if (rolls < bot->RerollsPerVisit) {
        for (const BulletInfo& b : Data().PlayerInfo.BulletInKnapsack) {
            if (b.ConfigId == kinds[2]) {
                EXPECT_EQ(AutoplayBot::KeepLocks(b, bot->KeepRarity), std::vector<bool>(5, true));
            }
        }
    }
}

TEST_F(ReforgePlay, ALockThatRaisesTheCostPastTheDiamondsStopsTheRollWithoutAFailure) {
    Boot(0);
    // After the first clear 250 diamonds: the button is live at 200, and the two locks raise the cost to 300
    // (a lock makes the button live whatever the diamonds, so the bot must read the cost).
    Data().PlayerInfo.Diamond = 250 - Data().StageConfigs.front().StageDia;
    for (size_t slot = 0; slot < 4; ++slot)
        SetEffects(static_cast<size_t>(Data().PlayerInfo.BulletInUsing[slot]), {2021, 2026, 2066, 2001, 2029});
    std::vector<int> kinds;
    for (size_t slot = 0; slot < 4; ++slot) kinds.push_back(InSlot(slot).ConfigId);
    const std::vector<int> set{2021, 2026, 2066, 2001, 2029};
    ASSERT_TRUE(PlayUntil([&] { return Count("reforge.close") >= 1; }, 600)) << "the bot never closed a reforge screen";
    EXPECT_EQ(Count("reforgeStatus.close"), 1) << "the status screen of the bullet to roll on opened, and closed";
    EXPECT_EQ(bot->Stats().Rerolls, 0);
    for (int kind : kinds) EXPECT_EQ(EffectsOf(kind), set) << kind;
    EXPECT_EQ(Data().PlayerInfo.Diamond, 250);
}

}  // namespace
