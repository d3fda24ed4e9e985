// The drag-to-aim control a person plays with before the aiming pad exists: the turn puts a bullet in hand,
// a drag over the battlefield aims and its release shoots; a drag shorter than the dead zone shoots nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/ScriptedInput.h"
#include "game/autoplay/DragAimBehaviour.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

struct DragCase {
    const char* name;
    Engine::Vector2 to;  ///< where the drag from (420, 900) ends, screen pixels
    int turnEnds;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragAim : public PlayTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragAim, ReleasingADragShootsAlongIt) {
    Boot(0, false);  // the bot only watches
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10));
    world.Advance(1.5);  // the banner has gone
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    ASSERT_TRUE(bullets->CheckBulletInHand()) << "the turn selects the first loaded bullet";

    // A new player's first turn opens the shooting guide; its backdrop takes the drag.
    Engine::ScriptedInput input(W());
    input.Drag({420, 900}, GetParam().to);
    world.Advance(0.5);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0) << "a drag under the guide does nothing";
    ASSERT_TRUE(CloseGuide());

    input.Drag({420, 900}, GetParam().to);
    world.Advance(0.5);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), GetParam().turnEnds);
    EXPECT_EQ(bullets->CheckBulletInHand(), GetParam().turnEnds == 0);
    EXPECT_EQ(bot->Stats().Shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragAim,
                         ::testing::Values(DragCase{"PulledBackAndDown", {300, 780}, 1},
                                           DragCase{"InsideTheDeadZone", {408, 891}, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PlayTest, ADragOutsideThePlayersTurnShootsNothing) {
    Boot(0, false);
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10));
    world.Advance(1.5);
    ASSERT_TRUE(CloseGuide()) << "a new player's first guide";
    Engine::ScriptedInput input(W());
    input.Drag({420, 900}, {300, 780});
    world.Advance(0.3);
    ASSERT_EQ(Count("PlayerTurnEndEvent"), 1);
    ASSERT_NE(GameLogicController::CurMode(), 1);

    // Another loaded bullet in hand while the shot is still out, as a reload skill can leave one.
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    for (BulletInfo* info : bullets->GetBulletsInBattle()) {
        bullets->SelectBullet(info->Config.Id);
        if (bullets->CheckBulletInHand()) break;
    }
    ASSERT_TRUE(bullets->CheckBulletInHand());
    ASSERT_EQ(Guide(), nullptr) << "no guide covers the battlefield: only the turn check can refuse";
    input.Drag({420, 900}, {300, 780});
    world.Advance(0.3);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 1) << "no second shot in the same turn";
    EXPECT_TRUE(bullets->CheckBulletInHand());
}

TEST(DragAimVector, TheDirectionOnlyOrNothingInsideTheDeadZone) {
    Korvane::DragAimBehaviour aim;
    const Engine::Vector2 v = aim.DragVector({100, 100}, {40, 20});
    EXPECT_NEAR(v.Magnitude(), 1, 1e-5);
    EXPECT_NEAR(v.x / v.y, 60.0 / 80.0, 1e-5);
    EXPECT_EQ(aim.DragVector({100, 100}, {90, 95}), Engine::Vector2{});
}

}  // namespace
