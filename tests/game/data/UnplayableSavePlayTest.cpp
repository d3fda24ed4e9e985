// Saves that once loaded into a game nobody could play, played for real: the whole game headless on the
// shipped content, the bot at the controls, starting from the save.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/autoplay/PlayWorld.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

class UnplayableSavePlay : public PlayTesting::PlayTest {
protected:
    void WriteSave(const std::string& json) { DataTesting::WriteFile(world.DataDir() + "/Infos/PlayerInfo.json", json); }

    /// Plays until stage 1 is cleared.
    void ClearStageOne() {
        Boot(0);
        // The slots stay the save's: no visit to the reforge screen puts a reserve bullet into one.
        bot->RerollEvery = 0;
        ASSERT_EQ(Data().PlayerInfo.StageLevel, 1);
        ASSERT_TRUE(PlayUntil([&] { return Find("StageGainEvent") < log.size(); }, 900)) << "stage 1 was not cleared";
        EXPECT_GT(Count("BulletHitEvent"), 0);
        EXPECT_EQ(Data().PlayerInfo.StageLevel, 2);
    }
};

// Every saved bullet unknown to the tables, and a stage level of 0: before the repair no bullet could be
// loaded and no stage row had that level.
TEST_F(UnplayableSavePlay, AllUnknownBulletsAndStageZeroClearStageOne) {
    WriteSave(R"({"Rank":1,"StageLevel":0,"StageProgress":1,"Coin":10,
        "BulletInKnapsack":[{"Rank":1,"ConfigId":777001,"EffectIds":[]},{"Rank":1,"ConfigId":777002,"EffectIds":[]}],
        "BulletInUsing":[0,1]})");
    ClearStageOne();
    // The unknown records are still owned, behind the starting bullets that played.
    const auto& bag = Data().PlayerInfo.BulletInKnapsack;
    ASSERT_GE(bag.size(), 3u);
    EXPECT_EQ(bag[0].ConfigId, 777001);
    EXPECT_EQ(bag[1].ConfigId, 777002);
}

// Battle slots that name an unknown bullet and a position past the owned list stay empty slots of the roster,
// which plays on with the one it can fire (its reloads, selections and skills step over the empty ones).
TEST_F(UnplayableSavePlay, EmptyBattleSlotsPlayAroundThem) {
    WriteSave(R"({"Rank":1,"StageLevel":1,"StageProgress":1,
        "BulletInKnapsack":[{"Rank":1,"ConfigId":777001,"EffectIds":[]},
                            {"Rank":1,"ConfigId":1001,"EffectIds":[2995,424242,2997,2998,2999]}],
        "BulletInUsing":[0,1,9]})");
    ClearStageOne();
    const auto slots = Korvane::ComponentProvider::BulletCenter()->GetBulletsInBattle();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], nullptr);
    ASSERT_NE(slots[1], nullptr);
    EXPECT_EQ(slots[1]->ConfigId, 1001);
    EXPECT_EQ(slots[2], nullptr);
    EXPECT_FALSE(slots[1]->Effects[1].has_value());
    EXPECT_EQ(Data().PlayerInfo.BulletInUsing, (std::vector<int>{0, 1, 9}));
}

}  // namespace
