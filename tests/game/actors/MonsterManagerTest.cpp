// The monster roster on the shipped monster table: progress over a stage, the stage repeat, an empty or short
// list, and the next monster 0.6 s after the map stops scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/actors/Monster.h"
#include "game/actors/MonsterManager.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/ConfigLoader.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::Monster;
using Korvane::MonsterManager;
using Korvane::Config::MonsterConfig;

// Drives the monster roster through one stage, using both the IMonsterCenter interface and the
// MonsterManager singleton, which are the same object. SetMonsters hands over the list and the
// stat scale, CreateMonster(i) builds the monster at zero-based position i and sets the progress
// to i + 1, and the later calls work from that progress. IsLastMonsterInStage is more than a
// query: it counts a death and moves the progress on, so the order in which tests call it matters.
// Each test starts with a freshly registered manager that has already been stepped once.
class MonsterManagerTest : public FieldTesting::FieldTest {
protected:
    MonsterManagerTest() {
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterActorComponents();
        log.Listen<Korvane::PlayerTurnStartEvent>();
        center = Korvane::ComponentProvider::MonsterCenter();
        manager = MonsterManager::Instance();
        world.Step();  // the manager starts and listens
        auto all = Korvane::Config::ConfigLoader::LoadConfig<MonsterConfig>();
        // Takes the first three rows, so the shipped table must hold at least three; with fewer
        // the end iterator would lie outside it.
        stage.assign(all.begin(), all.begin() + 3);
    }
    ~MonsterManagerTest() override { Korvane::ComponentProvider::Reset(); }

    // Gives an empty string while there is no monster, so a wait loop can poll it between one
    // monster and the next.
    std::string CurName() {
        Monster* m = center->GetCurMonster();
        return m ? m->GetGameObject()->Name() : "";
    }

    Korvane::IMonsterCenter* center = nullptr;
    MonsterManager* manager = nullptr;
    std::vector<MonsterConfig> stage;
    // The last two numbers are percentages for hp and attack, so 100 and 100 leave the table's
    // stats unchanged and hpMax can be compared with Hp directly.
    const Korvane::Config::StatLvScaleInfo scale{1, 100, 100};
    FieldTesting::MessageLog log;
};

TEST_F(MonsterManagerTest, IsTheMonsterCentre) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(center, manager);
}

TEST_F(MonsterManagerTest, AStageOfThreeMonstersAdvancesOnePerDeath) {
    center->SetMonsters(stage, scale);
    center->CreateMonster(0);
    EXPECT_EQ(manager->StageProgress(), 1);
    EXPECT_EQ(CurName(), stage[0].Name);
    EXPECT_EQ(center->GetDeadMonsterCount(), 0);
    EXPECT_FLOAT_EQ(center->GetCurMonster()->hpMax, static_cast<float>(stage[0].Hp));

    // Indexed by death - 1: only the third death ends a stage of three.
    const bool last[] = {false, false, true};
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        EXPECT_EQ(center->IsLastMonsterInStage(), last[death - 1]);
        // The IsLastMonsterInStage call just above moved the progress, so on the first death it
        // goes from 1 to 2. Swapping the two checks would fail.
        EXPECT_EQ(manager->StageProgress(), death + 1);
        if (death < 3) {
            // Builds the monster at position progress - 1: after the first death the progress is
            // 2, which gives stage[1].
            manager->CreateMonsterByCurProgress();
            EXPECT_EQ(CurName(), stage[static_cast<size_t>(death)].Name);
            EXPECT_EQ(center->GetDeadMonsterCount(), death);  // 1 during the second monster's fight
        }
    }
    EXPECT_EQ(center->GetDeadMonsterCount(), 3);
}

TEST_F(MonsterManagerTest, DefenseIsTheCurrentMonsters) {
    EXPECT_FALSE(center->IsCurMonsterInDefense());  // none yet
    center->SetMonsters(stage, scale);
    center->CreateMonster(0);
    EXPECT_FALSE(center->IsCurMonsterInDefense());
    // Set by hand, so the check depends on the monster's own field and not on a guard act being
    // played.
    center->GetCurMonster()->DefensivePower = Monster::DefaultDefenseInGuard;
    EXPECT_TRUE(center->IsCurMonsterInDefense());
}

TEST_F(MonsterManagerTest, CreatingLeavesThePreviousMonsterAndRepeatDestroysTheCurrentOne) {
    center->SetMonsters(stage, scale);
    center->CreateMonster(0);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Monster> first(center->GetCurMonster());
    center->CreateMonster(2);
    Engine::Ref<Monster> third(center->GetCurMonster());
    world.Step();
    EXPECT_TRUE(first);  // not the roster's to destroy
    EXPECT_EQ(manager->StageProgress(), 3);

    // The roster follows the current monster only, so the first one has to be removed by the test
    // before the repeat.
    W().Destroy(first->GetGameObject());
    center->RepeatCurStage();
    world.Step();
    EXPECT_FALSE(third);
    EXPECT_EQ(manager->StageProgress(), 1);
    EXPECT_EQ(CurName(), stage[0].Name);
    EXPECT_EQ(center->GetDeadMonsterCount(), 0);
}

TEST_F(MonsterManagerTest, AnEmptyStageLogsAndCreatesNothing) {
    center->SetMonsters({}, scale);
    center->CreateMonster(2);
    EXPECT_TRUE(world.Log().Contains("未获取到当前关卡的配置怪物！"));
    EXPECT_EQ(center->GetCurMonster(), nullptr);
    EXPECT_EQ(manager->StageProgress(), 3);  // still set
    // Not even the parent object is made: the empty list is noticed before anything is built.
    EXPECT_EQ(W().Find("MonsterParent"), nullptr);
}

TEST_F(MonsterManagerTest, APositionPastTheListCreatesNothing) {
    center->SetMonsters(stage, scale);
    center->CreateMonster(5);
    EXPECT_EQ(manager->StageProgress(), 6);
    EXPECT_EQ(center->GetCurMonster(), nullptr);
    EXPECT_TRUE(world.Log().Contains("MonsterManager: no monster at position 5 of a stage of 3"));

    // The map scrolling on after the last monster died leaves the roster as it was.
    center->CreateMonster(2);
    Monster* third = center->GetCurMonster();
    // Needed for its effect as well: it moves the progress from 3 to 4, so the next call asks for
    // position 3, one past the end.
    EXPECT_TRUE(center->IsLastMonsterInStage());
    manager->CreateMonsterByCurProgress();
    EXPECT_EQ(center->GetCurMonster(), third);
    EXPECT_TRUE(world.Log().Contains("MonsterManager: no monster at position 3 of a stage of 3"));
}

TEST_F(MonsterManagerTest, TheNextMonsterComesAfterTheMapScrollAndStartsThePlayersTurn) {
    center->SetMonsters(stage, scale);
    center->CreateMonster(0);
    // Also counts the first death. Without this call the progress would stay at 1 and the scroll's
    // end would not bring stage[1].
    ASSERT_FALSE(center->IsLastMonsterInStage());
    const double start = W().GetClock().Time();
    Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::MapMoveEndEvent>());

    ASSERT_TRUE(world.StepUntil([&] { return CurName() == stage[1].Name; }, 120));
    EXPECT_NEAR(W().GetClock().Time() - start, MonsterManager::CreateDelay, 0.05);
    world.Step(2);  // the turn message is delivered the frame after it is posted
    EXPECT_EQ(log.Count("PlayerTurnStartEvent"), 1);
    // Two more seconds show that the delayed creation runs once for each scroll.
    world.Advance(2);
    EXPECT_EQ(log.Count("PlayerTurnStartEvent"), 1);
    EXPECT_EQ(CurName(), stage[1].Name);
}

}  // namespace
