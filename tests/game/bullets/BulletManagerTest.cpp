// The bullet roster's slots, selection, reloads and its hooks in the progress store.
#include "tests/game/bullets/BulletManagerTest.h"

#include <numeric>

namespace {

using RosterTesting::BulletManagerTest;
using RosterTesting::UiIntList;

TEST_F(BulletManagerTest, SlotsFillFromPositionsInTheOwnedList) {
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    for (int32_t kind : {Plain, TwoShots, Speedy}) owned.emplace_back(*cache->FindBulletConfig(kind), 1, std::nullopt);
    roster->SetBullets(owned);
    roster->SetBulletsInUse({2, 0, 7, -1, 1});  // 7 and -1 are not owned: empty slots, kept in their place

    const std::vector<Korvane::BulletInfo*> expected = {&owned[2], &owned[0], nullptr, nullptr, &owned[1]};
    EXPECT_EQ(roster->GetBulletsInBattle(), expected);  // the store's records themselves, in slot order
    EXPECT_EQ(Used(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(roster->GetCurBullet(), nullptr);
    EXPECT_FALSE(roster->CheckBulletInHand());
}

TEST_F(BulletManagerTest, AReloadedProgressRecordStartsTheSlotsAfresh) {
    Use({Plain, Speedy});
    roster->SelectBullet(Plain);
    Korvane::Bullet* held = roster->GetCurBullet();
    ASSERT_NE(held, nullptr);

    const Korvane::PlayerInfo reloaded = cache->PlayerInfo;
    cache->PlayerInfo = reloaded;  // the owned records are new ones now
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    roster->SetBullets(owned);
    roster->SetBulletsInUse({1, 0});
    EXPECT_EQ(roster->GetBulletsInBattle(), (std::vector<Korvane::BulletInfo*>{&owned[1], &owned[0]}));
    EXPECT_TRUE(held->GetGameObject()->IsDoomed()) << "the old hand is gone";
    EXPECT_FALSE(roster->CheckBulletInHand());
    roster->SelectBullet(Plain);
    ASSERT_TRUE(roster->CheckBulletInHand());
    EXPECT_EQ(&roster->GetCurBullet()->Info(), &owned[0]);
}

TEST_F(BulletManagerTest, SelectingPutsTheBulletInHandAtTheShootingPoint) {
    Use({Plain, NoSight, Speedy});
    struct Case {
        int32_t id;
        bool canAim;
    };
    for (const Case& c : {Case{Plain, true}, Case{NoSight, false}, Case{Speedy, true}}) {
        SCOPED_TRACE(c.id);
        Korvane::Bullet* before = roster->GetCurBullet();
        roster->SelectBullet(c.id);
        Korvane::Bullet* bullet = roster->GetCurBullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->Info().ConfigId, c.id);
        EXPECT_EQ(bullet->GetGameObject()->GetTransform()->GetParent(), player->GetShootPos());
        EXPECT_TRUE(roster->CheckBulletInHand());
        EXPECT_EQ(player->CanAim(), c.canAim);
        if (before) {
            EXPECT_TRUE(before->GetGameObject()->IsDoomed());  // the previous one left the hand
        }
    }
    world.Step();
    EXPECT_EQ(LiveBullets(), 1u);

    // Selecting the bullet already in hand changes nothing; an unknown kind neither.
    Korvane::Bullet* held = roster->GetCurBullet();
    roster->SelectBullet(Speedy);
    roster->SelectBullet(4242);
    EXPECT_EQ(roster->GetCurBullet(), held);
    EXPECT_EQ(roster->CurState(), &Slot(2));
}

TEST_F(BulletManagerTest, SelectingAUsedSlotLeavesSelectionAndHandUnchanged) {
    Use({Plain, Speedy});
    Fire(Plain);
    roster->SelectBullet(Speedy);
    Korvane::Bullet* held = roster->GetCurBullet();
    ASSERT_NE(held, nullptr);

    roster->SelectBullet(Plain);  // fired this turn
    EXPECT_EQ(roster->CurState(), &Slot(1));
    EXPECT_EQ(roster->GetCurBullet(), held);
    EXPECT_FALSE(held->GetGameObject()->IsDoomed());
    EXPECT_TRUE(roster->CheckBulletInHand());
}

TEST_F(BulletManagerTest, ClearBulletTakesOnlyTheSelectedLoadedBulletOutOfHand) {
    Use({Plain, Speedy});
    roster->SelectBullet(Plain);
    Korvane::Bullet* held = roster->GetCurBullet();
    roster->ClearBullet(Speedy);  // not the selected kind
    EXPECT_TRUE(roster->CheckBulletInHand());

    roster->ClearBullet(Plain);
    EXPECT_TRUE(held->GetGameObject()->IsDoomed());
    EXPECT_FALSE(roster->CheckBulletInHand());
    EXPECT_EQ(roster->GetCurBullet(), nullptr);

    // A fired bullet is not in hand any more: clearing its kind leaves it flying.
    roster->SelectBullet(Speedy);
    roster->Shoot({-1, -1});
    Korvane::Bullet* flying = roster->GetCurBullet();
    roster->ClearBullet(Speedy);
    EXPECT_EQ(roster->GetCurBullet(), flying);
    EXPECT_FALSE(flying->GetGameObject()->IsDoomed());
}

TEST_F(BulletManagerTest, NewBulletsForExistingSlotsReplaceTheHandOfTheSelectedOne) {
    Use({Plain, Heavy, Speedy});
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    owned.emplace_back(*cache->FindBulletConfig(TwoShots), 1, std::nullopt);  // position 3
    owned.emplace_back(*cache->FindBulletConfig(NoSight), 1, std::nullopt);   // position 4
    Fire(Heavy);
    roster->SelectBullet(Speedy);
    Korvane::Bullet* old = roster->GetCurBullet();

    roster->SetBulletsInUse({4, 3, 2});  // slot 0 and the used slot 1 get new bullets, slot 2 keeps its own
    EXPECT_EQ(roster->GetBulletsInBattle(), (std::vector<Korvane::BulletInfo*>{&owned[4], &owned[3], &owned[2]}));
    EXPECT_EQ(Used(), (std::vector<bool>{false, true, false}));  // Used is kept
    EXPECT_EQ(roster->GetCurBullet(), old);                      // the selected slot kept its bullet

    roster->SetBulletsInUse({4, 3, 0});  // now the selected slot changes
    Korvane::Bullet* replaced = roster->GetCurBullet();
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(old->GetGameObject()->IsDoomed());
    EXPECT_EQ(replaced->Info().ConfigId, Plain);
    EXPECT_EQ(roster->CurState(), &Slot(2));
    EXPECT_EQ(replaced->GetGameObject()->GetTransform()->GetParent(), player->GetShootPos());
    EXPECT_TRUE(roster->CheckBulletInHand());

    roster->SetBulletsInUse({4, 3, 4});  // one bullet in two slots: the selected slot keeps the hand
    EXPECT_EQ(roster->CurState(), &Slot(2));
    ASSERT_NE(roster->GetCurBullet(), nullptr);
    EXPECT_EQ(roster->GetCurBullet()->Info().ConfigId, NoSight);
    EXPECT_TRUE(replaced->GetGameObject()->IsDoomed());
}

TEST_F(BulletManagerTest, ReplacingTheBulletOfAFiredSelectedSlotPutsNothingInHand) {
    Use({Plain, Speedy});
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    owned.emplace_back(*cache->FindBulletConfig(Heavy), 1, std::nullopt);
    Fire(Speedy);
    Korvane::Bullet* flying = roster->GetCurBullet();

    roster->SetBulletsInUse({0, 2});
    EXPECT_EQ(Slot(1).Info, &owned[2]);
    EXPECT_TRUE(Slot(1).Used);  // a swap is no free reload
    EXPECT_EQ(roster->GetCurBullet(), flying);
    EXPECT_FALSE(roster->CheckBulletInHand());
}

TEST_F(BulletManagerTest, ManualReloadWithEverySlotLoadedRefusesAndPostsNothing) {
    Use({ExLoadA, ExLoadB, ExLoadC, ExLoadD});
    EXPECT_FALSE(roster->ReloadBulletManually());
    world.Step(2);
    EXPECT_EQ(messages.Count("MonsterTurnStartEvent"), 0);
    EXPECT_EQ(ui.Count("battle.bulletCountGain"), 0);
}

TEST_F(BulletManagerTest, ManualReloadStoresShotsInTheUnfiredBulletsAndEndsTheTurn) {
    Use({ExLoadA, ExLoadB, ExLoadC, ExLoadD});
    Fire(ExLoadB);
    ui.Clear();

    EXPECT_TRUE(roster->ReloadBulletManually());
    EXPECT_EQ(Used(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ui.Ints("battle.bulletCountGain"), (std::vector<int32_t>{ExLoadA, ExLoadC, ExLoadD}));
    EXPECT_EQ(Slot(0).Info->ExShootCount, 1);
    EXPECT_EQ(Slot(1).Info->ExShootCount, 0);  // it was fired: no shot stored
    EXPECT_EQ(Slot(0).Info->TotalShootCount, 2);
    world.Step(2);
    EXPECT_EQ(messages.Count("MonsterTurnStartEvent"), 1);
}

TEST_F(BulletManagerTest, AutomaticReloadLoadsWithoutStoringAndDropsStoredShots) {
    Use({ExLoadA, ExLoadB, ExLoadC, ExLoadD});
    Fire(ExLoadA);
    ASSERT_TRUE(roster->ReloadBulletManually());  // B, C and D store a shot
    Fire(ExLoadB);                                // B fires its two and clears its store
    world.Advance(0.7);
    ASSERT_FALSE(roster->ShotInProgress());
    ui.Clear();

    roster->ReloadBulletAutomatically();
    EXPECT_EQ(Used(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ui.Count("battle.bulletCountGain"), 0);
    EXPECT_EQ(ui.Ints("battle.bulletCountReset"), (std::vector<int32_t>{ExLoadA, ExLoadB, ExLoadC, ExLoadD}));
    for (size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(Slot(s).Info->ExShootCount, 0) << s;
        EXPECT_EQ(Slot(s).Info->TotalShootCount, 1) << s;
    }
    // With every slot loaded it still drops the stores, and it never costs the turn.
    EXPECT_FALSE(roster->ReloadBulletManually());
    ui.Clear();
    roster->ReloadBulletAutomatically();
    EXPECT_EQ(ui.Count("battle.bulletCountReset"), 4);
    world.Step(2);
    EXPECT_EQ(messages.Count("MonsterTurnStartEvent"), 1);  // only the manual reload's
}

TEST_F(BulletManagerTest, ManualReloadOfAFullSetOfFewerThanFourSlotsKeepsTheTurn) {
    Use({Plain, Speedy});
    EXPECT_FALSE(roster->ReloadBulletManually());
    world.Step(2);
    EXPECT_EQ(messages.Count("MonsterTurnStartEvent"), 0);
}

TEST_F(BulletManagerTest, ExAtkSumsEveryOwnedBulletAndFeedsTheStore) {
    Use({Plain, TwoShots});
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    owned.emplace_back(*cache->FindBulletConfig(Heavy), 1, std::nullopt);  // owned, not in battle
    const float sum = std::accumulate(owned.begin(), owned.end(), 0.0f,
                                      [](float acc, Korvane::BulletInfo& b) { return acc + b.ExAtk(); });
    ASSERT_GT(owned[2].ExAtk(), 0.0f);
    EXPECT_FLOAT_EQ(roster->GetExAtk(), sum);

    // A bullet level-up recomputes the player's attack through the roster.
    cache->PlayerInfo.Rank = 2;
    cache->BulletLevelup(owned[2]);
    const float raised = std::accumulate(owned.begin(), owned.end(), 0.0f,
                                         [](float acc, Korvane::BulletInfo& b) { return acc + b.ExAtk(); });
    EXPECT_GT(raised, sum);
    EXPECT_FLOAT_EQ(cache->PlayerInfo.Atk, raised);
}

TEST_F(BulletManagerTest, TheStoreHandsSlotChangesToTheRosterUntilItIsGone) {
    Use({Plain, TwoShots});
    auto& owned = cache->PlayerInfo.BulletInKnapsack;
    owned.emplace_back(*cache->FindBulletConfig(Heavy), 1, std::nullopt);
    cache->ReplaceBulletInBattle(2, 1);
    EXPECT_EQ(Slot(1).Info, &owned[2]);

    // Once the roster is gone the store's hooks go quiet.
    W().Destroy(roster->GetGameObject());
    world.Advance(1.0);
    EXPECT_EQ(Korvane::BulletManager::Instance(), nullptr);
    cache->PlayerInfo.Rank = 2;
    cache->BulletLevelup(owned[0]);
    EXPECT_FLOAT_EQ(cache->PlayerInfo.Atk, 0.0f);
    cache->ReplaceBulletInBattle(0, 1);  // no roster to tell; nothing breaks
    EXPECT_EQ(cache->PlayerInfo.BulletInUsing, (std::vector<int>{0, 0}));
}

TEST_F(BulletManagerTest, ARepeatSequenceStopsWithTheRoster) {
    Use({TwoShots});
    Fire(TwoShots);
    world.Step();
    W().Destroy(roster->GetGameObject());
    world.Advance(1.0);
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 0);  // the second bullet never came
    EXPECT_EQ(LiveBullets(), 1u);
}

TEST_F(BulletManagerTest, DisablingTheRosterEndsARunningRepeatSequence) {
    Use({TwoShots});
    Fire(TwoShots);
    world.Step();
    roster->SetEnabled(false);  // disabling stops the routine that would fire the second shot
    world.Advance(1.0);
    EXPECT_EQ(messages.Count("PlayerTurnEndEvent"), 0);
    EXPECT_EQ(LiveBullets(), 1u);
}

TEST_F(BulletManagerTest, AimShowsTheLastShotUntilAMonsterDies) {
    Use({Plain, Speedy});
    player->EnableAim();
    Fire(Plain, {-0.5f, -0.8f});
    EXPECT_EQ(roster->LastShootDir(), (Engine::Vector2{-0.5f, -0.8f}));
    roster->SelectBullet(Speedy);
    roster->Aim({-1, -1});
    EXPECT_TRUE(player->Arrow()->DashedArrow()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(player->Arrow()->SolidArrow()->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(player->Body()->GetLocalRotation(), 45.0f);  // the negated drag aims up and right

    Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::MonsterDiedEvent>());
    world.Step(2);
    EXPECT_EQ(roster->LastShootDir(), (Engine::Vector2{0, 0}));
    roster->Aim({-1, -1});
    EXPECT_FALSE(player->Arrow()->DashedArrow()->GetGameObject()->ActiveSelf());
}

}  // namespace
