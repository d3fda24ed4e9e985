// Whole stages played headless by the bot on the shipped content, each in its own world with a fresh data
// folder: the turn flow as the battle messages show it, with the battle mode at every step.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/battle/BattleViewController.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

/// The mode each message leaves behind, once the controller has handled it.
void ExpectModesFollowTheTurns(const std::vector<Entry>& log) {
    for (const Entry& e : log) {
        if (e.type == "PlayerTurnAvailableEvent") {
            EXPECT_EQ(e.mode, 1) << e.type << " at " << e.time;
        }
        if (e.type == "PlayerTurnEndEvent" || e.type == "BulletHitEvent") {
            EXPECT_EQ(e.mode, 0) << e.type << " at " << e.time;
        }
        // A complete miss starts the monster's turn from the controller's own handler of the message.
        if (e.type == "BulletAllDiedEvent" && !e.hit) {
            EXPECT_EQ(e.mode, -1) << e.type << " at " << e.time;
        }
        if (e.type == "MonsterTurnStartEvent" || e.type == "MonsterTurnAvailableEvent" ||
            e.type == "MonsterHitEvent") {
            EXPECT_EQ(e.mode, -1) << e.type << " at " << e.time;
        }
    }
}

TEST_F(PlayTest, AStagePlaysFromItsFirstMonsterToItsLastAndOnIntoTheNext) {
    Boot(0);
    const int level = Data().PlayerInfo.StageLevel;
    const int monsters = static_cast<int>(Data().FindStageByLevel(level)->Monsters.size());
    ASSERT_GE(monsters, 2) << "the first stage should have a progress step to scroll to";
    Engine::Ref<Monster> first(CurMonster());

    ASSERT_TRUE(PlayUntil([&] {
        const size_t gained = Find("StageGainEvent");
        return gained < log.size() && Count("PlayerTurnAvailableEvent", gained) >= 1;
    }, 900)) << "stage " << level << " was not cleared and entered again";

    const size_t cleared = Find("stageClear.enter");
    ASSERT_LT(cleared, log.size());
    EXPECT_EQ(Count("MonsterDiedEvent") - Count("MonsterDiedEvent", cleared), monsters);
    EXPECT_EQ(Count("battle.gainProgress"), monsters - 1);
    EXPECT_EQ(Count("MapMoveEndEvent"), monsters - 1);
    EXPECT_EQ(Count("stageClear.enter"), 1);
    EXPECT_EQ(Count("StageFailEvent"), 0);
    EXPECT_GT(Count("BulletHitEvent"), 0);
    ExpectModesFollowTheTurns(log);

    // The next stage: the level moved on, "battle.enter" came after the stage was gained and started a turn
    // against that stage's first monster.
    EXPECT_EQ(Data().PlayerInfo.StageLevel, level + 1);
    const size_t gained = Find("StageGainEvent");
    const size_t entered = Find("battle.enter", gained);
    ASSERT_LT(entered, log.size());
    EXPECT_LT(Find("PlayerTurnStartEvent", entered), log.size());
    ASSERT_NE(CurMonster(), nullptr);
    EXPECT_FALSE(first) << "the stage's first monster is long gone";
    EXPECT_EQ(ComponentProvider::MonsterCenter()->GetDeadMonsterCount(), 0);
    EXPECT_FLOAT_EQ(CurPlayer()->CurHp, CurPlayer()->MaxHp()) << "the last kill revives the player";
    // The battle screen shows the new stage from its first point.
    auto* view = W().FindObjectOfType<BattleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->StageText()->GetText(), "第" + std::to_string(level + 1) + "关");
    EXPECT_EQ(view->StageCurProgressNum(), 1);
    EXPECT_EQ(view->StageMaxMonsterNum(), static_cast<int>(Data().FindStageByLevel(level + 1)->Monsters.size()));
    ASSERT_FALSE(view->ProgressPoints().empty());
    EXPECT_EQ(view->ProgressPoints().front()->GetState(), 1);
}

TEST_F(PlayTest, AFailedStageRepeatsFromItsFirstMonsterWithThePlayerRevived) {
    Boot(1);  // every shot aimed to miss: the monster wins
    const int level = Data().PlayerInfo.StageLevel;
    ASSERT_TRUE(PlayUntil([&] {
        const size_t repeated = Find("StageRepeatEvent");
        return repeated < log.size() && Count("PlayerTurnAvailableEvent", repeated) >= 1;
    }, 1500)) << "the player did not die and try again";

    EXPECT_EQ(Count("BulletHitEvent"), 0);
    EXPECT_EQ(Count("MonsterDiedEvent"), 0);
    EXPECT_EQ(Count("StageFailEvent"), 1);
    EXPECT_EQ(Count("stageFail.enter"), 1);
    EXPECT_EQ(bot->Stats().PlayerDeaths, 1);
    EXPECT_LT(Find("StageFailEvent"), Find("stageFail.enter"));
    EXPECT_LT(Find("stageFail.enter"), Find("StageRepeatEvent"));
    // The hand-over after the killing blow finds the player dead: no banner until the stage is repeated.
    size_t lastBlow = 0;
    for (size_t i = 0; i < Find("StageFailEvent"); ++i)
        if (log[i].type == "MonsterHitEvent") lastBlow = i;
    EXPECT_EQ(Count("PlayerTurnAvailableEvent", lastBlow) - Count("PlayerTurnAvailableEvent", Find("StageRepeatEvent")), 0);
    ExpectModesFollowTheTurns(log);

    EXPECT_EQ(Data().PlayerInfo.StageLevel, level);
    EXPECT_EQ(ComponentProvider::MonsterCenter()->GetDeadMonsterCount(), 0);
    ASSERT_NE(CurMonster(), nullptr);
    EXPECT_FLOAT_EQ(CurMonster()->CurHp(), CurMonster()->hpMax);
    EXPECT_FLOAT_EQ(CurPlayer()->CurHp, CurPlayer()->MaxHp());
}

TEST_F(PlayTest, ACompleteMissHandsTheTurnOverWithoutMonsterTurnStartEvent) {
    Boot(1);
    ASSERT_TRUE(PlayUntil([&] { return Count("MonsterTurnAvailableEvent") >= 1; }, 30));
    const size_t shot = Find("PlayerTurnEndEvent");
    const size_t allDied = Find("BulletAllDiedEvent");
    const size_t banner = Find("MonsterTurnAvailableEvent");
    ASSERT_LT(shot, allDied);
    ASSERT_LT(allDied, banner);
    EXPECT_FALSE(log[allDied].hit);
    EXPECT_EQ(Count("BulletDiedEvent"), 1);
    EXPECT_EQ(Count("BulletHitEvent"), 0);
    EXPECT_EQ(Count("MonsterTurnStartEvent"), 0);
    EXPECT_EQ(log[banner].mode, -1);
    // The bullet flew its whole life: the turn went over 3 s after the shot, not before.
    EXPECT_GE(log[allDied].time - log[shot].time, 3.0 - 0.05);
}

TEST_F(PlayTest, AMultiBulletShotPostsOneTurnEndAndOneAllDied) {
    Boot(0);
    PutInFirstSlot(1002);  // Ex1AtkOnAny: one more bullet on every shot
    ASSERT_TRUE(PlayUntil([&] { return Count("MonsterTurnAvailableEvent") + Count("MonsterDiedEvent") >= 1; }, 40));
    const size_t end = std::min(Find("MonsterTurnAvailableEvent"), Find("MonsterDiedEvent"));
    const size_t allDied = Find("BulletAllDiedEvent");
    ASSERT_LT(allDied, end);
    EXPECT_EQ(bot->Stats().Shots, 1);
    EXPECT_EQ(Count("PlayerTurnEndEvent") - Count("PlayerTurnEndEvent", end), 1);
    EXPECT_EQ(Count("BulletDiedEvent") - Count("BulletDiedEvent", allDied), 2);
    EXPECT_EQ(Count("BulletAllDiedEvent") - Count("BulletAllDiedEvent", end), 1);
    EXPECT_EQ(Count("BulletDiedEvent", allDied), 0) << "both bullets died before BulletAllDiedEvent";
    EXPECT_TRUE(log[allDied].hit);
}

struct BombCase {
    const char* name;
    float missRate;
};
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class GroundBomb : public PlayTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(GroundBomb, EveryDyingBulletBlastsTheMonster) {
    Boot(GetParam().missRate);
    PutInFirstSlot(1008);  // BombAtGround
    const float before = CurMonster()->CurHp();
    ASSERT_TRUE(PlayUntil([&] { return Count("BulletAllDiedEvent") >= 1; }, 30));
    const size_t died = Find("BulletDiedEvent");
    ASSERT_LT(died, log.size());
    const size_t hit = Find("BulletHitEvent");
    float beforeBlast = before;
    if (GetParam().missRate == 0) {
        ASSERT_LT(hit, died);
        EXPECT_LT(log[hit].monsterHp, before);
        EXPECT_TRUE(log[died].hit);
        beforeBlast = log[hit].monsterHp;
    } else {
        EXPECT_EQ(hit, log.size());
        EXPECT_FALSE(log[died].hit);
    }
    EXPECT_LT(log[died].monsterHp, beforeBlast) << "the blast of the dying bullet";
}

INSTANTIATE_TEST_SUITE_P(Shots, GroundBomb, ::testing::Values(BombCase{"Hit", 0}, BombCase{"Miss", 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace

namespace {

using namespace PlayTesting;

TEST_F(PlayTest, TheMapShowsTheStagesPictureAndTheLastRowsPastTheTable) {
    Boot(0, false);
    world.Step(2);
    auto* battle = W().FindObjectOfType<BattleViewController>();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->View(), nullptr);
    ASSERT_NE(battle->View()->Map(), nullptr);
    auto picture = [&] {
        Engine::RectTransform* copy = battle->View()->Map()->Copy(1);
        auto* image = copy ? copy->GetGameObject()->GetComponent<Engine::Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("none");
    };
    EXPECT_EQ(picture(), Data().FindStageByLevel(Data().PlayerInfo.StageLevel)->Scene);

    // Past the last stage the level keeps counting; the table's last row stands in.
    Data().PlayerInfo.StageLevel = static_cast<int>(Data().StageConfigs.size()) + 5;
    battle->ApplyStageInfo();
    EXPECT_EQ(picture(), Data().StageConfigs.back().Scene);
    EXPECT_EQ(battle->View()->StageMaxMonsterNum(), static_cast<int>(Data().StageConfigs.back().Monsters.size()));
}

TEST_F(PlayTest, BackAfterAClearLeavesTheStageToTheHomeStartWhichResumesTheBattleInTheNext) {
    Boot(0);
    bot->BackEvery = 1;
    const int level = Data().PlayerInfo.StageLevel;
    size_t back = 0;
    ASSERT_TRUE(PlayUntil([&] {
        back = Find("stageClear.back");
        return back < log.size() && Count("BulletHitEvent", back) >= 1;
    }, 600)) << "the battle did not go on after back";

    EXPECT_EQ(Count("stageClear.continue"), 0);
    EXPECT_EQ(Count("StageGainEvent"), 0) << "back does not gain the stage through the bus";
    EXPECT_EQ(Data().PlayerInfo.StageLevel, level + 1);
    // The home start, then the turn that finds no monster, the new stage's first, and its own "battle.enter".
    const size_t start = Find("battle.enter", back);
    ASSERT_LT(start, log.size());
    EXPECT_LT(Find("PlayerTurnStartEvent", start), log.size());
    EXPECT_GE(Count("battle.enter", back), 2);
    EXPECT_EQ(ComponentProvider::MonsterCenter()->GetDeadMonsterCount(), 0);
}

TEST_F(PlayTest, BetweenStagesTheBotBuysRanksOnTheLevelupScreenOverTheResultAndAtHome) {
    Boot(0);
    bot->BackEvery = 2;  // the first result is left by continue, the second by back
    // Ranks bought: a bullet a clear brings in comes at rank 1, so only ranks above it count.
    auto ranks = [&] {
        int sum = Data().PlayerInfo.Rank;
        for (const BulletInfo& b : Data().PlayerInfo.BulletInKnapsack) sum += b.Rank - 1;
        return sum;
    };
    const int before = ranks();
    ASSERT_TRUE(PlayUntil([&] { return Count("stageClear.back") + Count("stageFail.back") >= 1 && Count("battle.enter") >= 3; }, 900));
    // Each result: the hub's level-up opened and closed before the result was left.
    for (const char* leave : {"stageClear.continue", "stageClear.back"}) {
        SCOPED_TRACE(leave);
        const size_t left = Find(leave);
        if (left == log.size()) continue;  // a stage failed on the way: its own result stands in
        EXPECT_LT(Find("levelup.enter"), left);
    }
    EXPECT_GE(Count("levelup.enter"), 2);
    EXPECT_EQ(Count("levelup.enter"), Count("levelup.close"));
    EXPECT_GT(bot->Stats().LevelUps, 0);
    EXPECT_EQ(ranks() - before, bot->Stats().LevelUps) << "every rank counted was bought, and only those";
    // Read back from the file: the ranks were saved.
    Data().LoadData();
    EXPECT_EQ(ranks() - before, bot->Stats().LevelUps);
}

TEST_F(PlayTest, WithoutAPlayingBotThePersonsStartTapEntersTheBattleAndTheBulletWaitsForADrag) {
    Boot(0, false);  // the bot only watches: a person plays
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10))
        << "the person's tap on the home start did not start the battle";
    world.Advance(2);
    EXPECT_TRUE(ComponentProvider::BulletCenter()->CheckBulletInHand()) << "the drag control took a bullet up";
    EXPECT_EQ(bot->Stats().Shots, 0);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0) << "the turn waits for the person";
}

}  // namespace
