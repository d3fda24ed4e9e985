// The player actor built from the shipped avatar template: damage through the shield, death and its
// stage-fail message, revival, and the manager that serves it as the player centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/HpBarBehaviour.h"
#include "game/player/Player.h"
#include "game/player/PlayerFactory.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerModule.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::Player;
using Korvane::PlayerManager;

// Runs the player actor together with its manager in the field test world. The fixture fills the
// shared DataCache with HP rows and a player record, starts the manager singleton and has it
// create the player from that record. Tests then act through the player or the manager and read
// back the HP bar, the animator state, the arrows and the posted messages. Queued messages, the
// death animation and the pooled damage numbers need world time, so tests step or advance the
// world before they check or reuse them.
class PlayerTest : public FieldTesting::FieldTest {
protected:
    PlayerTest() {
        // Bindings are process-wide, so any left by an earlier test are cleared before this one
        // registers its own.
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterPlayerComponents();
        MakeUpperCanvas();
        auto* cache = Korvane::DataCache::Instance();
        // Each row starts with a rank and its maximum HP. Rank 2 gives 250 while the record below
        // holds 200, so a test can tell whether a value came from the table or from the record.
        cache->PcHpConfigs = {{1, 100, 10}, {2, 250, 20}};
        cache->PlayerInfo.Rank = 2;
        cache->PlayerInfo.Hp = 200;
        manager = PlayerManager::Instance();
        world.Step();  // the manager starts and listens
        manager->CreatePlayer(cache->PlayerInfo);
        player = manager->GetCurPlayer();
    }
    ~PlayerTest() override { Korvane::ComponentProvider::Reset(); }

    int State() const { return player->GetAnimator()->GetInteger(Player::AnimatorState); }
    Korvane::HpBarBehaviour& Bar() const { return *player->HpBar(); }

    PlayerManager* manager = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, CreatePlayerBuildsTheAvatarFromItsTemplate) {
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Korvane::ComponentProvider::PlayerCenter(), manager);
    Engine::GameObject* avatar = player->GetGameObject();
    EXPECT_EQ(avatar->Name(), "Avatar2");
    EXPECT_NE(avatar->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_EQ(avatar->GetTransform()->GetParent()->GetGameObject()->Name(), "PlayerParent");

    Engine::Transform* shootPos = manager->GetShootPos();
    ASSERT_NE(shootPos, nullptr);
    EXPECT_EQ(shootPos->GetGameObject()->Name(), "ShootPos");
    // The shooting point hangs from the body, so it turns with the pose that aiming sets.
    EXPECT_EQ(shootPos->GetParent(), player->Body());
    EXPECT_EQ(player->Body()->GetGameObject()->Name(), "avatar_body");
    ASSERT_NE(player->DamagePos(), nullptr);
    ASSERT_NE(player->Arrow(), nullptr);
    ASSERT_NE(player->Fx(), nullptr);
    ASSERT_NE(player->HpBar(), nullptr);

    // The rank's maximum, the record's HP.
    EXPECT_FLOAT_EQ(player->MaxHp(), 250);
    EXPECT_FLOAT_EQ(player->CurHp, 200);
    EXPECT_FLOAT_EQ(Bar().GetMax(), 250);
    EXPECT_FLOAT_EQ(Bar().GetHp(), 200);

    // Reads a child's sorting order; the values below place the body between the two legs.
    auto order = [&](const char* child) {
        return avatar->Find(child)->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder();
    };
    EXPECT_EQ(order("avatar_leg_l"), 2);
    EXPECT_EQ(order("avatar_body"), 3);
    EXPECT_EQ(order("avatar_leg_r"), 4);
}

// One hit on a player who starts at 200 HP. The first two fields are the input and the rest is
// what must hold afterwards.
struct DamageCase {
    float shield;
    float dmg;
    float hp;        // after the hit
    float shieldLeft;
    int state;
    bool shieldStyle;  // the damage number
};

TEST_F(PlayerTest, DamageGoesThroughTheShieldFirst) {
    // The shield absorbs what it can and the rest reaches the HP: shield 20 against 50 lets 30
    // through, so 200 becomes 170. HP stops at 0 however large the hit, as with 100 against 400,
    // where 300 gets through. A hit the shield takes whole still plays the hurt state, and it is
    // the one row whose number carries the shield icon.
    const DamageCase cases[] = {
        {0, 30, 170, 0, Player::StateHurt, false},
        {50, 30, 200, 20, Player::StateHurt, true},
        {20, 50, 170, 0, Player::StateHurt, false},
        {0, 200, 0, 0, Player::StateDie, false},
        {0, 500, 0, 0, Player::StateDie, false},
        {100, 400, 0, 0, Player::StateDie, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shield) + ", damage " + std::to_string(c.dmg));
        // Revival brings the player back from the death of an earlier row, but it also refills the
        // HP to 250. The 200 must therefore be set after it, not before.
        manager->RebornPlayer();
        Bar().SetHp(200);
        // The player and the bar each hold an HP value, so both are set here and both are checked
        // after the hit.
        player->CurHp = 200;
        Bar().GainShield(c.shield);
        player->DealDamage(c.dmg, "hit", false);
        EXPECT_FLOAT_EQ(player->CurHp, c.hp);
        EXPECT_FLOAT_EQ(Bar().GetHp(), c.hp);
        EXPECT_FLOAT_EQ(Bar().GetShield(), c.shieldLeft);
        EXPECT_EQ(State(), c.state);

        Korvane::DamageBehaviour* number = nullptr;
        for (auto* d : Korvane::DamageDisplayManager::Instance()->Holder()->GetGameObject()
                           ->GetComponentsInChildren<Korvane::DamageBehaviour>())
            number = d;  // the pool is empty between the hits, so the last made is this hit's
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->ShieldIcon()->ActiveSelf(), c.shieldStyle);
        world.Advance(2);  // the number goes back to the pool; the next case takes it again
    }
}

TEST_F(PlayerTest, DeathAtZeroHpPostsStageFailOnceTheAnimationEnds) {
    // The log listens before any damage is dealt, so no message can be missed.
    FieldTesting::MessageLog log;
    log.Listen<Korvane::StageFailEvent>();
    // Leaves 200 - 199 = 1 HP. The wait that follows is as long as the one after the fatal hit, so
    // the missing message means the player lives, not that too little time has passed.
    player->DealDamage(199, "hit", false);
    world.Advance(2);
    EXPECT_EQ(log.Count("StageFailEvent"), 0);  // hurt, not dead

    player->DealDamage(1, "hit", true);
    EXPECT_FLOAT_EQ(player->CurHp, 0);
    EXPECT_EQ(State(), Player::StateDie);
    // The message comes only after the death animation, so the world has to run on; the count then
    // shows that it was posted exactly once.
    world.Advance(2);
    EXPECT_EQ(log.Count("StageFailEvent"), 1);
}

TEST_F(PlayerTest, RebornRestoresFullHpWithoutShield) {
    Bar().GainShield(80);
    // The shield takes 80 and the other 40 reaches the HP, leaving 160 for the revival to raise to
    // the full 250.
    player->DealDamage(120, "hit", false);
    manager->RebornPlayer();
    EXPECT_FLOAT_EQ(player->CurHp, 250);  // the rank's maximum, above the record's 200
    EXPECT_FLOAT_EQ(Bar().GetHp(), 250);
    EXPECT_FLOAT_EQ(Bar().GetShield(), 0);
    EXPECT_EQ(State(), Player::StateReborn);
}

TEST_F(PlayerTest, RevivalTakesUpLevelsBoughtSinceTheStart) {
    auto* cache = Korvane::DataCache::Instance();
    // The row for rank 3 is added before the level-up, so that the new rank has a maximum to find.
    cache->PcHpConfigs.push_back({3, 400, 30});
    cache->PlayerLevelup();  // rank 3 between two stages
    EXPECT_FLOAT_EQ(player->MaxHp(), 250);  // a fight in progress keeps its maximum
    // Revival looks the maximum up again by the current rank, so the player goes from 250 to 400
    // and is filled to the new value.
    manager->RebornPlayer();
    EXPECT_FLOAT_EQ(player->MaxHp(), 400);
    EXPECT_FLOAT_EQ(player->CurHp, 400);
    EXPECT_FLOAT_EQ(Bar().GetHp(), 400);
}

// One aiming input, whether the manager allows aiming, and the body angle in degrees and solid
// arrow expected from it.
struct AimCase {
    Engine::Vector2 input;
    bool canAim;
    float bodyAngle;
    bool solidShown;
};

TEST_F(PlayerTest, AimClampsThePoseAndShowsTheArrowOnlyWhenAllowed) {
    // The angle is that of the input vector, held between 0 and 90: {1, 1} gives 45, {1, -1} gives
    // -45 and is raised to 0, {-1, 1} gives 135 and is lowered to 90. A zero input leaves the body
    // at 0 and shows no solid arrow even when aiming is allowed.
    const AimCase cases[] = {
        {{1, 1}, true, 45, true},
        {{1, -1}, true, 0, true},   // straight down clamps to 0
        {{-1, 1}, true, 90, true},  // past vertical clamps to 90
        {{1, 1}, false, 45, false},  // the body turns without the arrow
        {{0, 0}, true, 0, false},
    };
    Korvane::ArrowBehaviour* arrow = player->Arrow();
    for (const AimCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.input.x) + ", " + std::to_string(c.input.y));
        player->CancelAim();  // both arrows hidden
        // Without this, a row could pass on the angle left by the one before it.
        player->Body()->SetLocalRotation(0);
        manager->CanAim(c.canAim);
        // The first vector is the same for all rows; the expected angles follow the second.
        player->Aim({-1, 0}, c.input);
        EXPECT_FLOAT_EQ(player->Body()->GetLocalRotation(), c.bodyAngle);
        EXPECT_EQ(arrow->SolidArrow()->GetGameObject()->ActiveSelf(), c.solidShown);
        // The dashed arrow shows in every row, even where aiming is not allowed; only the solid
        // one depends on the permission and the input.
        EXPECT_TRUE(arrow->DashedArrow()->GetGameObject()->ActiveSelf());
        // Aiming sets the body's rotation directly, and an animator left running could write its
        // own pose over it.
        EXPECT_FALSE(player->GetAnimator()->Enabled());
        EXPECT_FLOAT_EQ(player->GetAnimator()->GetSpeed(), 0);
    }
}

TEST_F(PlayerTest, TurnEndAndMapMoveEndReachThePlayer) {
    manager->CanAim(true);
    // Aiming first stops the animator and shows both arrows, so the checks below see the turn's
    // end undo real changes.
    player->Aim({1, 0}, {1, 1});
    // A queued message is not delivered at once; the steps that follow let it reach the player.
    Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::PlayerTurnEndEvent>());
    world.Step(2);
    EXPECT_TRUE(player->GetAnimator()->Enabled());
    EXPECT_FLOAT_EQ(player->GetAnimator()->GetSpeed(), 1);
    EXPECT_FALSE(player->Arrow()->SolidArrow()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(player->Arrow()->DashedArrow()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(world.Log().Contains("player shoot all bullets"));

    // The player must be running first, so that the end of the map's move has a run to finish.
    player->MoveToNext();
    EXPECT_EQ(State(), Player::StateRun);
    Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::MapMoveEndEvent>());
    world.Step(2);
    EXPECT_EQ(State(), Player::StateRunEnd);
}

}  // namespace
