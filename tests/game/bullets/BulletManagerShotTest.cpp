// The bullet roster's shots: the launch vector, the values copied onto the player before the shot with the
// finisher and the charge, multi-bullet shots, counting a shot's bullets and the skills after a hit.
#include "tests/game/bullets/BulletManagerTest.h"

namespace {

using RosterTesting::BulletManagerTest;
using RosterTesting::ScriptedDraws;
using RosterTesting::UiIntList;

struct LaunchCase {
    // The drag points away from the shot, so both axes are negated and then limited to 0 to 1. A
    // drag of (-3, -0.5) launches at (1, 0.5), and pulling right or up adds nothing on that axis.
    Engine::Vector2 drag;
    Engine::Vector2 launch;
};

TEST_F(BulletManagerTest, DragVectorsLaunchRightAndUp) {
    Use({Plain});
    const LaunchCase cases[] = {
        {{-3, -0.5f}, {1, 0.5f}},
        {{2, -1}, {0, 1}},
        {{-0.25f, 0.5f}, {0.25f, 0}},
        {{0, 0}, {0, 0}},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y));
        EXPECT_EQ(Korvane::BulletManager::LaunchVector(c.drag), c.launch);

        // The previous pass used up the only bullet, so it has to be loaded again before the next
        // shot.
        roster->ReloadBulletAutomatically();
        Fire(Plain, c.drag);
        Korvane::Bullet* bullet = roster->GetCurBullet();
        ASSERT_NE(bullet, nullptr);
        Korvane::BulletMove* move = bullet->Move();
        // The expected speed is built from the bullet's own rank and scale, so the check holds for
        // whatever values the test's bullet has.
        const float perInput = Korvane::Bullet::ForcePerInput * move->SpeedRank() * move->SpeedScale;
        EXPECT_NEAR(move->Velocity().x, c.launch.x * perInput, 1e-4f);
        EXPECT_NEAR(move->Velocity().y, c.launch.y * perInput, 1e-4f);
        EXPECT_EQ(bullet->GetGameObject()->GetTransform()->GetParent(), nullptr);  // it left the hand
    }
}

TEST_F(BulletManagerTest, OneShotEndsTheTurnOnceAndReportsWhenItsBulletDied) {
    Use({Plain, Speedy});
    // The listeners write into these locals by reference, so the vectors must stay alive for as
    // long as events are delivered.
    std::vector<bool> shootFlags;
    Korvane::EventManager::Instance()->AddEventListener<Korvane::PlayerTurnEndEvent>(
        Korvane::EventCallback::FromCallable([&](const Korvane::EventMessage& msg) {
            shootFlags.push_back(msg.As<Korvane::PlayerTurnEndEvent>()->Shoot);
        }));
    // What the battle sees when the bullet's death arrives: the object is gone, the selected bullet is not.
    std::vector<std::pair<Korvane::Bullet*, Korvane::BulletInfo*>> atDeath;
    Korvane::EventManager::Instance()->AddEventListener<Korvane::BulletDiedEvent>(
        Korvane::EventCallback::FromCallable([&](const Korvane::EventMessage&) {
            // Both values are taken inside the callback because the state at that moment matters;
            // reading them after the test has advanced would not show it.
            atDeath.emplace_back(roster->GetCurBullet(), roster->GetCurBulletInfo());
        }));

    Fire(Plain);
    EXPECT_EQ(sounds->avatar, (std::vector<std::string>{"attack"}));
    EXPECT_TRUE(Slot(0).Used);
    EXPECT_FALSE(roster->CheckBulletInHand());
    // Speedy is still loaded, so this is about the bullets of the current shot, not about the
    // roster.
    EXPECT_TRUE(roster->IsLastBullet());
    roster->Shoot({-1, -1});  // nothing in hand any more
    EXPECT_EQ(sounds->avatar.size(), 1u);

    world.Step(2);
    EXPECT_EQ(shootFlags, (std::vector<bool>{true}));
    // The shot is still inside its 3 s life at this point. The next advance brings the total past
    // 3.5 s, and only then may the all-died report arrive, with false because nothing was hit.
    world.Advance(2.5);
    EXPECT_TRUE(allDied.hits.empty());
    world.Advance(1.0);  // the flight life of 3 s is over
    EXPECT_EQ(messages.Count("BulletDiedEvent"), 1);
    EXPECT_EQ(allDied.hits, (std::vector<bool>{false}));
    EXPECT_EQ(LiveBullets(), 0u);
    const std::vector<std::pair<Korvane::Bullet*, Korvane::BulletInfo*>> expected = {{nullptr, Slot(0).Info}};
    EXPECT_EQ(atDeath, expected);
}

TEST_F(BulletManagerTest, TwoBulletSkillFiresTheSecondBulletAfterTheGap) {
    Use({TwoShots, Plain});
    Fire(TwoShots);
    Korvane::Bullet* first = roster->GetCurBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(roster->IsLastBullet());
    EXPECT_EQ(roster->TotalShootNum(), 2);
    EXPECT_FLOAT_EQ(first->CriticalChance(), Slot(0).Info->CriticalChance);
    EXPECT_FLOAT_EQ(player->DamageDecreasement(), Slot(0).Info->SpDamageDecrease);
    EXPECT_FALSE(roster->CheckBulletInHand());  // the repeat's bullet is not the player's to fire

    // The gap is still running at 0.55 s and is over at 0.70 s, after the second advance. The turn
    // may not end before the second bullet has left.
    world.Advance(0.55);
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 0);
    EXPECT_EQ(LiveBullets(), 1u);
    // Between the bullets the shot keeps the selection, the player's values and the turn.
    EXPECT_TRUE(roster->ShotInProgress());
    // The value is stored first so that the three refused requests below can be shown to leave it
    // alone. Selecting another bullet would otherwise overwrite what the second bullet still
    // needs.
    const float decrease = player->DamageDecreasement();
    roster->SelectBullet(Plain);
    roster->Shoot({-1, -1});
    EXPECT_FALSE(roster->ReloadBulletManually());
    EXPECT_EQ(roster->CurState(), &Slot(0));
    EXPECT_FALSE(Slot(1).Used);
    EXPECT_FLOAT_EQ(player->DamageDecreasement(), decrease);

    world.Advance(0.15);
    Korvane::Bullet* second = roster->GetCurBullet();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->CriticalChance(), 0.0f);  // the extra bullets get no critical chance
    EXPECT_TRUE(second->Move()->CanMove());
    EXPECT_TRUE(roster->IsLastBullet());
    EXPECT_FALSE(roster->ShotInProgress());
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 1);
    EXPECT_EQ(messages.Count("MonsterTurnStartEvent"), 0);
    EXPECT_EQ(LiveBullets(), 2u);
    EXPECT_EQ(sounds->avatar.size(), 1u);  // one shot, one sound

    // The first bullet left at 0 s and dies at about 3 s. The second left between 0.55 and 0.70 s
    // and dies before 3.7 s, so the two checks fall on either side of its death. The all-died
    // report waits for both.
    world.Advance(2.5);  // about 3.2 s: the first bullet has died
    EXPECT_EQ(messages.Count("BulletDiedEvent"), 1);
    EXPECT_TRUE(allDied.hits.empty());
    world.Advance(0.6);  // about 3.8 s: both have
    EXPECT_EQ(messages.Count("BulletDiedEvent"), 2);
    EXPECT_EQ(allDied.hits, (std::vector<bool>{false}));
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 1);
    EXPECT_TRUE(Slot(0).Used);
}

TEST_F(BulletManagerTest, BeforeTheShotThePlayerPaysAndTakesTheBulletsValues) {
    Use({HpLost, Plain});
    const float maxHp = player->MaxHp();
    Fire(HpLost);
    // The price is a share of the maximum health, paid from a full bar.
    EXPECT_NEAR(player->CurHp, (1 - Slot(0).Info->ShootHpLosePercent) * maxHp, 0.01f);
    EXPECT_FLOAT_EQ(player->CrtDamageFactor(), Slot(0).Info->CriticalFactor);

    // The low-health bonus of the starting effects follows the player's health at the shot.
    roster->ReloadBulletAutomatically();
    // The health has to be lowered before firing, because the bonus is worked out at the moment of
    // the shot.
    player->CurHp = 0.2f * maxHp;
    Fire(Plain);
    const Korvane::BulletInfo& plain = *Slot(1).Info;
    ASSERT_TRUE(plain.HasExDmgAtLowHp);
    EXPECT_NEAR(player->DamageIncreasement(),
                plain.EffectDamageIncrease + (plain.ExDmgHpLevel - 0.2f) * plain.ExDmgHpStep, 1e-4f);
    // The previous shot's values must not linger: Plain has no decrease, so the player's goes back
    // to 0.
    EXPECT_FLOAT_EQ(player->DamageDecreasement(), 0.0f);
}

struct FinisherCase {
    int cp;
    // With both counts at 3, CP 5 pays 3 and the 2 left are too few for the charge. CP 8 leaves 5,
    // which is enough for it. CP 2 reaches neither and stays untouched.
    int cpAfter;
    bool finisher;
    bool charge;
};

TEST_F(BulletManagerTest, AFinisherPaysItsCpBeforeALaterChargeChecksIt) {
    Use({Plain}, AddEffects({"finDmg,3,1", "stockDmg,3,0.5", "stockCri,3,0.25"}));
    const FinisherCase cases[] = {
        {5, 2, true, false},
        {8, 5, true, true},
        {2, 2, false, false},
    };
    for (const FinisherCase& c : cases) {
        SCOPED_TRACE("CP " + std::to_string(c.cp));
        roster->ReloadBulletAutomatically();
        cache->PlayerInfo.CP = c.cp;
        // The log and the UI record are cleared after the reload and before the shot, so that the
        // checks below see only what this shot caused.
        world.Log().Clear();
        ui.Clear();

        Fire(Plain);
        EXPECT_EQ(cache->GetAvailableCp(), c.cpAfter);
        EXPECT_EQ(world.Log().Contains("触发终结技-3"), c.finisher);
        EXPECT_EQ(world.Log().Contains("触发积蓄技"), c.charge);
        EXPECT_EQ(ui.Ints("cp.modify"), c.finisher ? std::vector<int32_t>{c.cpAfter} : std::vector<int32_t>{});
        EXPECT_FLOAT_EQ(player->UltimateFactor, c.finisher ? 2.0f : 1.0f);
        // The factors return to 1 when their condition fails, so a pass does not inherit the bonus
        // of the one before it.
        EXPECT_FLOAT_EQ(player->StockFactor, c.charge ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(roster->GetCurBullet()->CriticalChance(), c.charge ? 0.25f : 0.0f);
    }
}

TEST_F(BulletManagerTest, AVitalHitOfTheRandomReloaderReloadsOneOtherFiredKind) {
    Use({KeyReload, Plain, Speedy, Heavy});
    Fire(KeyReload);
    PostDied(true, true);  // no other slot was fired: nothing to reload
    world.Step(2);
    EXPECT_TRUE(ui.Activated().empty());
    EXPECT_EQ(allDied.hits, (std::vector<bool>{true}));

    roster->ReloadBulletAutomatically();
    Fire(Plain);
    Fire(Speedy);
    Fire(KeyReload);
    // The candidates are the other fired slots in roster order, Plain and Speedy. Draw 1 picks
    // Speedy. Heavy was not fired and the reloader does not count itself, which is why the range
    // asked for is 0 to 2 exclusive.
    ScriptedDraws draws({1});
    Engine::Random::SetSource(&draws);
    PostDied(true, false);  // a normal hit reloads nothing
    world.Step(2);
    EXPECT_TRUE(ui.Activated().empty());
    PostDied(true, true);
    world.Step(2);
    EXPECT_EQ(draws.ranges, (std::vector<std::pair<int, int>>{{0, 2}}));  // Plain and Speedy
    EXPECT_EQ(ui.Activated(), (std::vector<UiIntList>{{Speedy}}));
    EXPECT_EQ(Used(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(BulletManagerTest, AHitOfTheEmptyReloaderReloadsTheOthersOnlyWhenAllWereFired) {
    Use({EmptyReload, Plain, Speedy});
    Fire(Plain);
    Fire(Speedy);
    Fire(EmptyReload);
    // Firing raises UI events of its own; clearing them leaves just those of the hit.
    ui.Clear();
    roster->ApplySpAfterHit(false, false);
    EXPECT_EQ(ui.Activated(), (std::vector<UiIntList>{{Plain, Speedy}}));
    // The reloader stays used and brings back only the others.
    EXPECT_EQ(Used(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ui.Ints("cp.modify"), (std::vector<int32_t>{1}));  // the hit's combat point

    roster->ReloadBulletAutomatically();
    Fire(Plain);
    Fire(EmptyReload);  // Speedy is still loaded
    ui.Clear();
    roster->ApplySpAfterHit(false, false);
    EXPECT_TRUE(ui.Activated().empty());
    EXPECT_EQ(Used(), (std::vector<bool>{true, true, false}));
    // The point from the first hit is still there, since reloading does not reset the CP, so the
    // second hit reports 2.
    EXPECT_EQ(ui.Ints("cp.modify"), (std::vector<int32_t>{2}));
}

TEST_F(BulletManagerTest, AnEmptyReloaderAloneReportsAnEmptyList) {
    Use({EmptyReload});
    Fire(EmptyReload);
    ui.Clear();
    roster->ApplySpAfterHit(true, false);
    // With no other slots, the condition that all others were fired holds, so one event with an
    // empty list is raised. The inner list is spelled out because an empty outer vector would mean
    // no event.
    EXPECT_EQ(ui.Activated(), (std::vector<UiIntList>{UiIntList{}}));
    EXPECT_TRUE(Slot(0).Used);
}

TEST_F(BulletManagerTest, AHitOfTheLoadOnHitBulletPutsANewOneInHand) {
    Use({LoadHit, Plain});
    Fire(LoadHit);
    // The first bullet is still in flight when the hit is applied. Its pointer is kept to prove
    // that the one in hand is a new object and not the old one returned.
    Korvane::Bullet* flying = roster->GetCurBullet();
    ui.Clear();

    roster->ApplySpAfterHit(true, false);
    Korvane::Bullet* fresh = roster->GetCurBullet();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, flying);
    EXPECT_EQ(fresh->GetGameObject()->GetTransform()->GetParent(), player->GetShootPos());
    EXPECT_FALSE(Slot(0).Used);
    EXPECT_TRUE(roster->CheckBulletInHand());
    EXPECT_EQ(ui.Activated(), (std::vector<UiIntList>{{LoadHit}}));
    EXPECT_EQ(cache->GetAvailableCp(), 1);

    roster->Shoot({-1, -1});  // it is loaded: it fires once the aiming control takes input again
    world.Step(2);
    // Each of the two shots ends a turn, so the reloaded bullet counts as a full shot of its own.
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 2);
}

}  // namespace
