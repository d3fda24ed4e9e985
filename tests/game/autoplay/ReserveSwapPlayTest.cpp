// The bot on the reforge screen puts a stronger reserve bullet into battle by taps, and only a stronger one.
// A new player owns just the four bullets in battle, so each case gives it reserve bullets first.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Json.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

class ReserveSwap : public PlayTest {
protected:
    /// Adds an owned bullet of this kind at this rank; it goes to the reserve, the four slots being taken.
    void Own(int configId, int rank) {
        const Config::BulletConfig* config = Data().FindBulletConfig(configId);
        ASSERT_NE(config, nullptr) << configId;
        Data().PlayerInfo.BulletInKnapsack.emplace_back(*config, rank, std::nullopt);
    }
    int IndexOf(int configId) {
        const auto& knapsack = Data().PlayerInfo.BulletInKnapsack;
        for (size_t k = 0; k < knapsack.size(); ++k)
            if (knapsack[k].ConfigId == configId) return static_cast<int>(k);
        return -1;
    }
    float AtkAt(int knapsackIndex) { return Data().PlayerInfo.BulletInKnapsack[static_cast<size_t>(knapsackIndex)].Atk(); }
    /// BulletInUsing as the progress file holds it, once the writer thread has written what it was given.
    std::vector<int> SavedSlots() {
        Data().FinishSaves();
        std::ifstream in(world.DataDir() + "/Infos/PlayerInfo.json");
        EXPECT_TRUE(in.good()) << "no progress file";
        const Engine::Json saved = Engine::Json::parse(in, nullptr, false);
        if (!saved.is_object() || !saved.contains("BulletInUsing")) return {};
        return saved["BulletInUsing"].get<std::vector<int>>();
    }
    /// The kinds the battle screen's bullet buttons show, in slot order.
    std::vector<int> ButtonKinds() {
        std::vector<int> kinds;
        if (auto* view = W().FindObjectOfType<BattleView>())
            for (const auto& item : view->Bullets())
                if (BulletItemBehaviour* b = item.Get()) kinds.push_back(b->BulletId());
        return kinds;
    }
    std::vector<int> SlotKinds() {
        std::vector<int> kinds;
        for (int k : Data().PlayerInfo.BulletInUsing)
            kinds.push_back(Data().PlayerInfo.BulletInKnapsack[static_cast<size_t>(k)].ConfigId);
        return kinds;
    }
    /// Plays the first result's visit to the reforge screen out, and lets the battle screen rebuild its buttons.
    void PlayTheReforgeVisit() {
        bot->RerollEvery = 1;
        ASSERT_TRUE(PlayUntil([&] { return Count("reforge.close") >= 1; }, 600)) << "the bot never closed a reforge screen";
        world.Step(5);
    }
};

TEST_F(ReserveSwap, TheStrongestReserveBulletTakesTheSlotOfTheWeakestBattleBullet) {
    Boot(0);
    // A weak reserve bullet listed first and a strong one after it: the bot must pick by attack, not by place.
    Data().PlayerInfo.Rank = 5;
    Own(1008, 1);
    Own(1018, 5);
    const std::vector<int> before = Data().PlayerInfo.BulletInUsing;
    PlayTheReforgeVisit();

    EXPECT_EQ(bot->Stats().Swaps, 1);
    const std::vector<int>& after = Data().PlayerInfo.BulletInUsing;
    ASSERT_EQ(after.size(), before.size());
    int changed = -1;
    for (size_t s = 0; s < after.size(); ++s)
        if (after[s] != before[s]) {
            EXPECT_EQ(changed, -1) << "only one slot changes";
            changed = static_cast<int>(s);
        }
    ASSERT_GE(changed, 0) << "no battle slot changed";
    EXPECT_EQ(after[static_cast<size_t>(changed)], IndexOf(1018)) << "the strong reserve bullet went in, not the first";
    // The bullet it replaced was the weakest of the four (ranks did not change since the visit).
    float weakest = AtkAt(before.front());
    for (int k : before) weakest = std::min(weakest, AtkAt(k));
    EXPECT_FLOAT_EQ(AtkAt(before[static_cast<size_t>(changed)]), weakest);

    EXPECT_EQ(SavedSlots(), after) << "the new slots are in the progress file";
    const std::vector<int> buttons = ButtonKinds();
    EXPECT_EQ(buttons, SlotKinds()) << "the battle buttons show the new four after the close";
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), 1018), buttons.end());
}

TEST_F(ReserveSwap, ReserveBulletsNoStrongerThanTheWeakestInBattleStayInReserve) {
    Boot(0);
    // Every battle bullet far up the ranks, the reserve at the first; no coins to level a reserve bullet past them.
    Data().PlayerInfo.Rank = 30;
    Data().PlayerInfo.Coin = 0;
    for (int k : Data().PlayerInfo.BulletInUsing) Data().PlayerInfo.BulletInKnapsack[static_cast<size_t>(k)].Rank = 30;
    Own(1018, 1);
    Own(1008, 1);
    const std::vector<int> before = Data().PlayerInfo.BulletInUsing;
    PlayTheReforgeVisit();

    EXPECT_EQ(bot->Stats().Swaps, 0);
    EXPECT_EQ(Data().PlayerInfo.BulletInUsing, before);
    EXPECT_EQ(SavedSlots(), before);
    EXPECT_EQ(ButtonKinds(), SlotKinds());
}

}  // namespace
