// The damage formulas on a real player, monster and current bullet found through the centres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flight/DamageCalculater.h"
#include "tests/game/flight/FlightTestWorld.h"

namespace {

using Korvane::DamageCalculater;

// Checks the damage formulas against a world whose centres hold a real player, monster and bullet,
// so every factor is read through the centres and none but the two hit flags is passed in. The
// fixture puts an attack of 10 in the shared DataCache and makes a bullet with attack 20, so an
// unmodified hit is 30. Tests then change an actor's state or empty a centre and compare the
// result with a number worked out by hand.
class DamageTest : public FlightTesting::FlightTest {
protected:
    DamageTest() {
        Korvane::DataCache::Instance()->PlayerInfo.Atk = 10;
        bullets->current = MakeBullet();  // attack 20
        player = W().CreateGameObject("Avatar")->AddComponent<Korvane::Player>();
        players->current = player;
        monster = W().CreateGameObject("Slime")->AddComponent<Korvane::Monster>();
        monsters->current = monster;
    }
    Korvane::Player* player = nullptr;
    Korvane::Monster* monster = nullptr;
};

// One row of the table. The defaults leave a hit at the plain 30, with zero for the additive
// shares and one for the multipliers, so a row names only what it changes.
struct DamageCase {
    const char* name;
    bool hitCrucial = false;
    bool critical = false;
    float selfIncrease = 0, bulletIncrease = 0, selfDecrease = 0, bulletDecrease = 0;
    float criticalFactor = 1.5f;  // the player's default
    float finisher = 1, charge = 1;
    bool guarding = false;
    float damage = 0;
};

TEST_F(DamageTest, PlayerHitMonsterMultipliesEveryFactor) {
    // (A 10 + B 20) = 30 before the factors.
    std::vector<DamageCase> cases(12);
    cases[0] = {.name = "plain", .damage = 30};
    cases[1] = {.name = "vital", .hitCrucial = true, .damage = 45};
    cases[2] = {.name = "critical", .critical = true, .damage = 45};
    // The two bonuses multiply: 30 * 1.5 * 1.5 = 67.5.
    cases[3] = {.name = "vital and critical", .hitCrucial = true, .critical = true, .damage = 67.5f};
    cases[4] = {.name = "critical factor 2", .critical = true, .criticalFactor = 2, .damage = 60};
    cases[5] = {.name = "factor unused without critical", .criticalFactor = 2, .damage = 30};
    cases[6] = {.name = "guard", .guarding = true, .damage = 15};
    cases[7] = {.name = "finisher", .finisher = 2, .damage = 60};
    cases[8] = {.name = "charge", .charge = 1.5f, .damage = 45};
    // The four shares are summed before they multiply: 1 + 0.2 + 0.3 - 0.1 - 0.2 = 1.2, and 30 *
    // 1.2 = 36.
    cases[9] = {.name = "increases and decreases",
                .selfIncrease = 0.2f, .bulletIncrease = 0.3f, .selfDecrease = 0.1f, .bulletDecrease = 0.2f,
                .damage = 36};
    // The sum is 1 - 1.5 = -0.5, which would give -15, so the result is held at 0.
    cases[10] = {.name = "decreases past the attack deal nothing, never heal", .selfDecrease = 1.5f, .damage = 0};
    cases[11] = {.name = "all together", .hitCrucial = true, .critical = true, .bulletIncrease = 0.5f,
                 .finisher = 2, .charge = 1.5f, .guarding = true, .damage = 30 * 1.5f * 2.25f * 2 * 1.5f * 0.5f};
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One player serves all rows, so its attack values are initialised before the row's own
        // are set.
        player->InitializeAtkValues();
        player->SetSelfIncreasement(c.selfIncrease);
        player->SetBulletIncreasement(c.bulletIncrease);
        player->SetSelfDecreasement(c.selfDecrease);
        player->SetBulletDecreasement(c.bulletDecrease);
        player->SetSelfCrtIncreasement(c.criticalFactor);
        player->SetFinFactor(c.finisher);
        // Setting a factor only arms it; it counts once applied.
        if (c.finisher != 1) player->ApplyFin();
        player->SetStockFactor(c.charge);
        if (c.charge != 1) player->ApplyStock();
        // The monster is shared too, so a row without guard has to put back the neutral 1.
        monster->DefensivePower = c.guarding ? Korvane::Monster::DefaultDefenseInGuard : 1;
        EXPECT_NEAR(DamageCalculater::PlayerHitMonster(c.hitCrucial, c.critical), c.damage, 1e-3);
    }
}

TEST_F(DamageTest, ArmedButUnfiredFinisherAndChargeDoNotCount) {
    player->SetFinFactor(3);
    player->SetStockFactor(2);
    EXPECT_FLOAT_EQ(DamageCalculater::PlayerHitMonster(false, false), 30);
}

// The cached attack of 10 remains without a bullet or even a player. In the last call only the
// vital factor is left, 10 * 1.5 = 15, because the critical factor belongs to the player.
TEST_F(DamageTest, MissingPartsLeaveTheirFactorsNeutral) {
    bullets->current = nullptr;
    EXPECT_FLOAT_EQ(DamageCalculater::PlayerHitMonster(false, false), 10);
    players->current = nullptr;
    monsters->current = nullptr;
    EXPECT_FLOAT_EQ(DamageCalculater::PlayerHitMonster(true, true), 15);
}

TEST_F(DamageTest, AGroundBlastAfterItsBulletIsGoneStillCountsTheBulletsAttack) {
    // The record is reached through the bullet, so it must be taken before the centre lets the
    // bullet go.
    bullets->currentInfo = &bullets->current->Info();
    bullets->current = nullptr;  // a fired bullet's object is removed as it posts its death
    EXPECT_FLOAT_EQ(DamageCalculater::PlayerHitMonster(false, false), 30);
}

// Neither the player's attack nor the bullet's enters this formula, and with no monster the damage
// is 0.
TEST_F(DamageTest, MonsterHitPlayerIsTheMonstersAttack) {
    monster->Atk = 42;
    EXPECT_FLOAT_EQ(DamageCalculater::MonsterHitPlayer(), 42);
    monsters->current = nullptr;
    EXPECT_FLOAT_EQ(DamageCalculater::MonsterHitPlayer(), 0);
}

}  // namespace
