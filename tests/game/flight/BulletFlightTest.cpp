// A bullet object from the factory to its end: the computed flight, the first contact with a monster's hit
// area, the vital and critical rolls, the hit effect and sound, the messages and the removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "tests/game/flight/FlightTestWorld.h"

namespace {

using FlightTesting::FlightTest;
using Korvane::Bullet;
using Korvane::BulletCollider;
using Korvane::BulletMove;

// The length of one step, used to turn frame counts into seconds.
constexpr double Frame = 1.0 / 60.0;
// Launched from the origin with (1, 0.5) at weight 5 and gravity 1, a bullet is at (2, -0.225) after 0.5 s.
const Engine::Vector2 Launch{1, 0.5f};
// The launch velocity is (4, 2), so at 0.5 s x = 4 * 0.5 = 2 and y = 2 * 0.5 - 4.9 * 0.25 =
// -0.225. Areas placed here are met by any bullet shot with Launch at these settings.
const Engine::Vector2 OnThePath{2, -0.225f};

// Gives an empty name when the renderer or its sprite is missing, so a comparison fails with a
// readable message instead of a crash.
std::string SpriteName(const Engine::SpriteRenderer* r) {
    return r && r->GetSprite() ? r->GetSprite()->Name() : "";
}

TEST_F(FlightTest, FactoryBuildsTheBulletInHand) {
    shootPos->SetPosition({1, 2, 0});
    Bullet* b = MakeBullet();
    Engine::GameObject* go = b->GetGameObject();
    EXPECT_EQ(go->Name(), "stone");
    EXPECT_EQ(go->GetTransform()->GetParent(), shootPos);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalRotation(), 45);
    // Compares addresses: the bullet refers to the very info object the fixture holds, not to a
    // copy of it.
    EXPECT_EQ(&b->Info(), &infos.back());
    EXPECT_EQ(SpriteName(b->SelfRenderer()), "bullet_stone");
    EXPECT_EQ(b->SelfRenderer()->GetSortingOrder(), 2);
    ASSERT_NE(go->GetComponent<Engine::Rigidbody2D>(), nullptr);
    // The path is computed by BulletMove, so the physics body must not add a fall of its own.
    EXPECT_FLOAT_EQ(go->GetComponent<Engine::Rigidbody2D>()->GetGravityScale(), 0);
    auto* circle = go->GetComponent<Engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 0.1f);
    ASSERT_NE(b->Collider(), nullptr);
    EXPECT_EQ(b->Collider()->GetCollider(), circle);
    ASSERT_NE(b->Move(), nullptr);
    Engine::GameObject* effect = b->HitEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    // The hit effect is drawn above the bullet, at order 4 against 2.
    EXPECT_EQ(b->EffectRenderer()->GetSortingOrder(), 4);
    EXPECT_FLOAT_EQ(b->Atk(), 20);
    EXPECT_EQ(b->GetWeight(), 5);
    EXPECT_EQ(b->Preview(), infos.back().PreviewCp());
    EXPECT_FLOAT_EQ(b->CriticalChance(), 0);

    // In hand it stays where it was put.
    world.Step(5);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, 1);
    EXPECT_FALSE(b->Move()->CanMove());
}

TEST_F(FlightTest, ShootLeavesTheHandAndFollowsTheLaunchFormula) {
    shootPos->SetPosition({1, 2, 0});
    Bullet* b = MakeBullet();
    Engine::Transform* t = b->GetTransform();
    b->Shoot(Launch);
    // Shoot detaches the bullet from the hand but keeps its world position, so the flight starts
    // at (1, 2) and later movement of the hand cannot drag it along.
    EXPECT_EQ(t->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(t->GetPosition().x, 1);
    EXPECT_FLOAT_EQ(t->GetPosition().y, 2);
    EXPECT_NEAR(t->GetRotation(), std::atan2(0.5, 1) * 180 / M_PI, 1e-3);
    EXPECT_FLOAT_EQ(b->Move()->Velocity().x, 4);
    EXPECT_FLOAT_EQ(b->Move()->Velocity().y, 2);

    // The n-th frame after the launch is drawn at t = (n - 1) frames.
    int drawn = 0;
    // These frames stand for 0, 0.2, 0.5 and 1 s of flight. At frame 31, for example, x = 1 + 4 *
    // 0.5 = 3 and y = 2 + 1 - 1.225 = 1.775.
    for (int frame : {1, 13, 31, 61}) {
        world.Step(frame - drawn);
        drawn = frame;
        const double time = (frame - 1) * Frame;
        SCOPED_TRACE(time);
        EXPECT_NEAR(t->GetPosition().x, 1 + 4 * time, 1e-4);
        EXPECT_NEAR(t->GetPosition().y, 2 + 2 * time - 4.9 * time * time, 1e-4);
        EXPECT_NEAR(t->GetRotation(), std::atan((2 - 9.8 * time) / 4) * 180 / M_PI, 1e-2);
        // MoveTime is one frame ahead of the position on screen, because the bullet is placed
        // first and its time is advanced afterwards.
        EXPECT_NEAR(b->Move()->MoveTime(), frame * Frame, 1e-4);
    }
    // OffsetAt gives the distance from the launch point and not a world position, so the hand's
    // (1, 2) does not appear in the result.
    const Engine::Vector2 at = BulletMove::OffsetAt({4, 2}, 1, 0.5f);
    EXPECT_FLOAT_EQ(at.x, OnThePath.x);
    EXPECT_FLOAT_EQ(at.y, OnThePath.y);
}

TEST_F(FlightTest, LaunchSpeedWeightAndGravityComeFromTheBulletData) {
    struct Case {
        const char* skill;
        int weight;
        float speedRank;
        float gravity;
        Engine::Vector2 input;
        Engine::Vector2 velocity;
    };
    // The velocity is the input times 4 times the speed rank: a pull of 0.5 at rank 1.2 gives 2.4.
    // SpdScale multiplies on top without changing the rank, so 4 * 1.6 * 2 = 12.8. A GravityScale
    // of 250 comes out as 100 and one of -1 as 0.
    const std::vector<Case> cases = {
        {"", 5, 1.0f, 1, {1, 1}, {4, 4}},                     // a full drag of a weight-5 bullet
        {"", 6, 1.0f, 1, {1, 0}, {4, 0}},                     // effects pushed the weight past the table
        {"", 0, 1.6f, 1, {1, 0}, {6.4f, 0}},                  // and below it
        {"", 3, 1.2f, 1, {0, 0.5f}, {0, 2.4f}},
        {"SpdScale,2", 1, 1.6f, 1, {1, 0}, {12.8f, 0}},
        {"GravityScale,250", 5, 1.0f, 100, {1, 0}, {4, 0}},
        {"GravityScale,-1", 5, 1.0f, 0, {1, 0}, {4, 0}},
        {"", 5, 1.0f, 1, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skill) + " weight " + std::to_string(c.weight));
        Bullet* b = MakeBullet(c.skill, c.weight);
        EXPECT_FLOAT_EQ(b->Move()->SpeedRank(), c.speedRank);
        EXPECT_FLOAT_EQ(b->Move()->GravityScale(), c.gravity);
        b->Shoot(c.input);
        EXPECT_NEAR(b->Move()->Velocity().x, c.velocity.x, 1e-5);
        EXPECT_NEAR(b->Move()->Velocity().y, c.velocity.y, 1e-5);
    }
}

TEST_F(FlightTest, WithoutGravityTheBulletFliesStraight) {
    shootPos->SetPosition({0, 1, 0});
    Bullet* b = MakeBullet("GravityScale,-1");
    b->Shoot({1, 0});
    world.Step(40);
    EXPECT_FLOAT_EQ(b->GetTransform()->GetPosition().y, 1);
    // After 40 steps the drawn time is 39 frames, so x = 4 * 39 / 60 = 2.6.
    EXPECT_NEAR(b->GetTransform()->GetPosition().x, 4 * 39 * Frame, 1e-4);
    EXPECT_FLOAT_EQ(b->GetTransform()->GetRotation(), 0);
}

TEST_F(FlightTest, AStillBulletKeepsItsAngleInsteadOfTurningToNaN) {
    // A drag towards the lower right gives the launch vector (0, 0): no velocity, and 0/0 for the tangent.
    Bullet* b = MakeBullet("GravityScale,-1");
    b->Shoot({0, 0});
    world.Step(3);
    EXPECT_FLOAT_EQ(b->GetTransform()->GetRotation(), 0);
    // Straight up: the tangent turns from up to down as the bullet falls back.
    Bullet* up = MakeBullet();
    up->Shoot({0, 1});
    // Two steps draw the bullet at 1/60 s, still rising at about 3.8, so it points up. After 60
    // more it is drawn at 61/60 s and falls at about 6. With no sideways speed the angle jumps
    // from 90 to -90 with nothing in between.
    world.Step(2);
    EXPECT_FLOAT_EQ(up->GetTransform()->GetRotation(), 90);
    world.Step(60);
    EXPECT_FLOAT_EQ(up->GetTransform()->GetRotation(), -90);
}

TEST_F(FlightTest, AHitOnTheNormalAreaPostsHitThenDiedHalfASecondLaterAndRemovesTheBullet) {
    MakeArea("NormalColl", OnThePath, "box,0,0,40,40");
    Bullet* b = MakeBullet();
    b->SetCriticalChance(0.25f);
    // The Ref turns false once the object is destroyed, which lets the test watch the removal. The
    // plain pointer b must not be used after that.
    Engine::Ref<Engine::GameObject> go = b->GetGameObject();
    random.values = {0.5f};  // the critical roll: not critical
    const double shot = Now();
    b->Shoot(Launch);

    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletHitEvent") == 1; }, 60));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].hitCrucial);
    EXPECT_FALSE(delivered[0].critical);
    // The path reaches the area's position at 0.5 s. The area's extent and the bullet's own radius
    // of 0.1 bring the contact forward, hence the window from 0.35 to 0.5 s.
    EXPECT_GT(delivered[0].time - shot, 0.35);
    EXPECT_LT(delivered[0].time - shot, 0.5);
    EXPECT_TRUE(world.Log().Contains("普通命中"));
    EXPECT_FALSE(world.Log().Contains("要害命中"));
    // One draw only, for the critical roll: without an override the area alone decides whether the
    // hit is vital.
    EXPECT_EQ(random.draws, 1);

    // Stopped where it struck, its sprite swapped for the hit effect.
    ASSERT_TRUE(go);
    EXPECT_FALSE(b->Move()->CanMove());
    const Engine::Vector3 stopped = go->GetTransform()->GetPosition();
    // Five frames are enough to reveal any further movement and still fall well inside the half
    // second before the bullet is removed.
    world.Step(5);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, stopped.x);
    EXPECT_FALSE(b->SelfRenderer()->Enabled());
    EXPECT_TRUE(b->HitEffect()->ActiveSelf());
    EXPECT_EQ(SpriteName(b->EffectRenderer()), "fx_stone_normative");
    EXPECT_FALSE(b->Collider()->GetCollider()->Enabled());
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0], std::make_pair(std::string("battle"), std::string("hit_stone")));

    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletDiedEvent") == 1; }, 60));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].type, "BulletDiedEvent");
    EXPECT_TRUE(delivered[1].hit);
    EXPECT_FALSE(delivered[1].hitCrucial);
    // The small allowance below 0.5 s covers rounding, and the two frames above it cover the step
    // in which the wait is noticed and the message delivered.
    EXPECT_GE(delivered[1].time - delivered[0].time, 0.5 - 1e-6);
    EXPECT_LE(delivered[1].time - delivered[0].time, 0.5 + 2 * Frame);
    EXPECT_FALSE(go);

    // The life timer went with the hit: nothing more when the 3 seconds are over.
    world.Advance(3);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(FlightTest, AHitOnTheVitalAreaIsVitalInBothMessagesAndCanBeCritical) {
    MakeArea("CriticalColl", OnThePath, "box,0,0,40,40");
    Bullet* b = MakeBullet();
    b->SetCriticalChance(0.25f);
    // The vital area needs no draw, so this value goes to the critical roll. That roll succeeds
    // when the draw is not above the chance.
    random.values = {0.25f};  // exactly at the chance: critical
    b->Shoot(Launch);
    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletDiedEvent") == 1; }, 120));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].type, "BulletHitEvent");
    EXPECT_TRUE(delivered[0].hitCrucial);
    EXPECT_TRUE(delivered[0].critical);
    EXPECT_TRUE(delivered[1].hit);
    EXPECT_TRUE(delivered[1].hitCrucial);
    EXPECT_TRUE(world.Log().Contains("要害命中"));
    ASSERT_EQ(sounds->played.size(), 1u);
    // The sound follows the critical roll and not the area: the test of critical rolls gets
    // hit_crt with a hit that is not vital.
    EXPECT_EQ(sounds->played[0].second, "hit_crt");
}

TEST_F(FlightTest, AMissEndsWithItsLifeAfterThreeSeconds) {
    Bullet* b = MakeBullet();
    Engine::Ref<Engine::GameObject> go = b->GetGameObject();
    const double shot = Now();
    // No area has been made in this test, so only the end of the bullet's life can stop it.
    b->Shoot({1, 1});
    world.Advance(2.9);
    EXPECT_TRUE(go);
    EXPECT_TRUE(b->Move()->CanMove());
    EXPECT_TRUE(delivered.empty());
    // The 30 steps give half a second on top of the 2.9 s; the next check then narrows the end
    // down to two frames around 3 s.
    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletDiedEvent") == 1; }, 30));
    EXPECT_NEAR(delivered[0].time - shot, 3.0, 2 * Frame);
    EXPECT_FALSE(delivered[0].hit);
    EXPECT_FALSE(delivered[0].hitCrucial);
    EXPECT_FALSE(go);
    EXPECT_TRUE(sounds->played.empty());
    world.Advance(1);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(Count("BulletHitEvent"), 0);
}

TEST_F(FlightTest, AContactWithSomethingNotAMonsterUsesUpTheColliderAndTheBulletFliesOn) {
    // An untagged wall in front of the monster: the bullet loses its collider there and passes the monster.
    MakeArea("Wall", {1, 0.5f}, "box,0,0,20,200", "");
    MakeArea("NormalColl", OnThePath, "box,0,0,40,40");
    Bullet* b = MakeBullet();
    b->Shoot(Launch);
    // The path crosses x = 1 at 0.25 s, so at 0.3 s the wall has been touched while the monster's
    // area at 0.5 s is still ahead.
    world.Advance(0.3);
    EXPECT_TRUE(b->Collider()->Touched());
    EXPECT_FALSE(b->Collider()->GetCollider()->Enabled());
    EXPECT_TRUE(b->Move()->CanMove());
    // 240 steps are 4 s, longer than the 3 s life. The bullet can only end by its timer, with Hit
    // false.
    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletDiedEvent") == 1; }, 240));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].hit);
    EXPECT_FALSE(world.Log().Contains("普通命中"));
}

TEST_F(FlightTest, BulletsTouchingEachOtherKeepTheirFirstContactForTheMonster) {
    // Two bullets side by side in hand overlap; that must not cost either its collider.
    Bullet* first = MakeBullet();
    Bullet* second = MakeBullet();
    // The steps give physics the chance to report the overlap, without which the checks below
    // would prove nothing.
    world.Step(3);
    EXPECT_FALSE(first->Collider()->Touched());
    EXPECT_TRUE(first->Collider()->GetCollider()->Enabled());
    EXPECT_TRUE(second->Collider()->GetCollider()->Enabled());
    MakeArea("NormalColl", OnThePath, "box,0,0,40,40");
    second->Shoot(Launch);
    // Only the second bullet is shot, and its hit shows that the contact in hand did not use up
    // its one chance.
    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletHitEvent") == 1; }, 60));
}

struct VitalCase {
    const char* area;
    const char* skill;  // RndKeyHit, BombAtGround and KeyHitNoSight set the vital-hit override
    // The scripted random values in the order they are drawn; empty where the verdict must come
    // without a roll.
    std::vector<float> draws;
    bool vital;
    int vitalRolls;        // 1 when the override rolled the verdict
    float overrideAfter;   // a positive override is used up by the hit
};

TEST_F(FlightTest, VitalVerdictByAreaOrByTheBulletsOverride) {
    // With an override of 0 the area decides. A positive one replaces the area and is rolled like
    // a critical: at 0.3, draws of 0.2 and 0.3 are vital even on the normal area, while 0.31 is
    // not, even on the vital one. A negative one means not vital, without a roll, and stays in
    // place after the hit.
    const std::vector<VitalCase> cases = {
        {"NormalColl", "", {}, false, 0, 0},
        {"CriticalColl", "", {}, true, 0, 0},
        {"Body", "", {}, false, 0, 0},  // a monster's object that is neither area
        {"NormalColl", "RndKeyHit,0.3", {0.2f}, true, 1, 0},
        {"NormalColl", "RndKeyHit,0.3", {0.3f}, true, 1, 0},
        {"CriticalColl", "RndKeyHit,0.3", {0.31f}, false, 1, 0},
        {"CriticalColl", "RndKeyHit,0.3", {0.0f}, true, 1, 0},
        {"CriticalColl", "BombAtGround", {}, false, 0, -1},
        {"NormalColl", "KeyHitNoSight", {1.0f}, true, 1, 0},
    };
    for (const VitalCase& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.skill);
        // The area is far away from the bullet, so physics cannot report a contact by itself and
        // the one made by hand below is the only one.
        Engine::GameObject* area = MakeArea(c.area, {50, 50}, "box,0,0,10,10");
        Bullet* b = MakeBullet(c.skill);
        random.values.assign(c.draws.begin(), c.draws.end());
        random.draws = 0;
        delivered.clear();
        // Starts as the opposite of the expected verdict, so the check also fails if the callback
        // is not called at all.
        bool verdict = !c.vital;
        b->Collider()->OnCollision = [&](bool vital) {
            verdict = vital;
            return false;
        };

        Engine::Contact2D contact{b->Collider()->GetCollider(), area->GetComponent<Engine::Collider2D>(), area,
                                  nullptr};
        b->Collider()->OnTriggerEnter2D(contact);
        EXPECT_EQ(verdict, c.vital);
        EXPECT_EQ(random.draws, c.vitalRolls);  // the callback stands in for the bullet's critical roll
        EXPECT_FLOAT_EQ(b->Collider()->HitCrucialChance, c.overrideAfter);
        // Used once: a second contact changes nothing.
        b->Collider()->OnTriggerEnter2D(contact);
        // Messages are read after a step. Two contacts have been reported by now, yet only one
        // message may arrive.
        world.Step();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].hitCrucial, c.vital);
        // Both objects are removed, and a step is run, before the next case, so cases do not meet
        // each other's bullets or areas.
        W().Destroy(area);
        W().Destroy(b->GetGameObject());
        world.Step();
    }
}

TEST_F(FlightTest, CriticalRollEffectSpriteAndHitSound) {
    struct Case {
        float chance;
        float draw;
        bool guarding;
        bool critical;
        const char* sprite;
        const char* sound;
    };
    // A draw equal to the chance counts as critical, which is why chance 0 still succeeds on a
    // draw of exactly 0. Guarding changes only the sound; the sprite keeps following the critical
    // roll.
    const std::vector<Case> cases = {
        {0, 0, false, true, "fx_stone_crt", "hit_crt"},  // chance 0: critical only at exactly 0
        {0, 0.0001f, false, false, "fx_stone_normative", "hit_stone"},
        {0.25f, 0.25f, false, true, "fx_stone_crt", "hit_crt"},
        {0.25f, 0.26f, false, false, "fx_stone_normative", "hit_stone"},
        {1, 1, false, true, "fx_stone_crt", "hit_crt"},
        {1, 1, true, true, "fx_stone_crt", "hit_shi"},  // a guarding monster sounds the same for every hit
        {0, 0.5f, true, false, "fx_stone_normative", "hit_shi"},
    };
    Engine::GameObject* monsterObject = W().CreateGameObject("Slime");
    auto* monster = monsterObject->AddComponent<Korvane::Monster>();
    // The bullet finds out about guarding through the monster manager's current monster, so it has
    // to be set before the first hit.
    monsters->current = monster;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + " / " + std::to_string(c.draw));
        monster->DefensivePower = c.guarding ? Korvane::Monster::DefaultDefenseInGuard : 1;
        Bullet* b = MakeBullet();
        b->SetCriticalChance(c.chance);
        random.values = {c.draw};
        sounds->played.clear();
        // OnCollide is called directly, without flight or contact. Its return value is the result
        // of the critical roll, and the false passed in means that the hit is not vital.
        EXPECT_EQ(b->OnCollide(false), c.critical);
        EXPECT_EQ(SpriteName(b->EffectRenderer()), c.sprite);
        EXPECT_NE(b->EffectRenderer()->GetSprite(), nullptr);
        ASSERT_EQ(sounds->played.size(), 1u);
        EXPECT_EQ(sounds->played[0], std::make_pair(std::string("battle"), std::string(c.sound)));
    }
}

TEST_F(FlightTest, BombAtGroundShowsItsExplosionWhenItsLifeEnds) {
    Bullet* bomb = MakeBullet("BombAtGround");
    // Called by hand to look at this step alone. The plain bullet below goes through the same call
    // and must keep its own sprite and a hidden effect.
    bomb->OnOverStep();
    EXPECT_FALSE(bomb->SelfRenderer()->Enabled());
    EXPECT_TRUE(bomb->HitEffect()->ActiveSelf());
    EXPECT_EQ(SpriteName(bomb->EffectRenderer()), "hit_explode");

    Bullet* plain = MakeBullet();
    plain->OnOverStep();
    EXPECT_TRUE(plain->SelfRenderer()->Enabled());
    EXPECT_FALSE(plain->HitEffect()->ActiveSelf());

    // Its miss still ends in one BulletDiedEvent without Hit.
    bomb->Shoot({1, 1});
    // 200 steps are about 3.3 s, just past the 3 s life.
    ASSERT_TRUE(world.StepUntil([&] { return Count("BulletDiedEvent") == 1; }, 200));
    EXPECT_FALSE(delivered[0].hit);
}

TEST_F(FlightTest, DestroyingTheFlightStopsItsLifeTimer) {
    Bullet* b = MakeBullet();
    b->Shoot({1, 1});
    world.Step(10);
    // Only the flight component is destroyed and the bullet object stays, so the silence
    // afterwards shows that the life timer belongs to the component. Ten steps and 3.5 s go well
    // beyond the 3 s at which it would have fired.
    W().Destroy(b->Move());
    world.Advance(3.5);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(FlightTest, UpdateAtkInfosRereadsTheWeight) {
    Bullet* b = MakeBullet("", 5);
    EXPECT_FLOAT_EQ(b->Move()->SpeedRank(), 1.0f);
    // The edit is made through the reference that Info returns, and RefreshInfo then takes it
    // over: level 2 gives 1.4 where level 5 gave 1.0. UpdateAtkInfos does the same with a
    // different info, whose level 1 gives 1.6.
    b->Info().WeightLevel = 2;
    b->RefreshInfo();
    EXPECT_FLOAT_EQ(b->Move()->SpeedRank(), 1.4f);
    Korvane::BulletInfo& other = Own(StoneConfig("", 1));
    b->UpdateAtkInfos(other);
    EXPECT_FLOAT_EQ(b->Move()->SpeedRank(), 1.6f);
}

}  // namespace
