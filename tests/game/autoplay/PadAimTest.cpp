// A person at the game scene's controls: the battle's start selects the first bullet button, and the battle
// screen's aiming pad (in its touch area over the battle interface) is what shoots: a drag on it fires once the
// guide is closed, a drag on the battlefield above fires nothing, and the pad fires nothing outside the player's
// turn.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/ScriptedInput.h"
#include "game/ui/widgets/ScrollCircle.h"
#include "game/ui/widgets/ScrollSummoner.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;
using Engine::Vector2;

struct DragCase {
    const char* name;
    Vector2 from;  ///< offset from the pad's touch area centre, screen pixels
    Vector2 by;    ///< the drag, screen pixels
    int turnEnds;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PersonDrag : public PlayTest, public ::testing::WithParamInterface<DragCase> {
protected:
    Vector2 AreaCentre() {
        auto* summoner = W().FindObjectOfType<Korvane::UI::ScrollSummoner>();
        EXPECT_NE(summoner, nullptr) << "the battle screen's aiming pad";
        Engine::GameObject* area = summoner ? summoner->GetGameObject() : nullptr;
        auto c = area ? Engine::ScriptedInput::CentreOf(area) : std::nullopt;
        return c ? *c : Vector2{};
    }
    /// A finger's drag: a frame for the press, each of four steps and the release.
    void DragOver(Vector2 from, Vector2 by) {
        input.Press(from);
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            input.Move(from + by * (static_cast<float>(i) / 4));
            world.Step();
        }
        input.Release();
        world.Step();
    }
    Engine::ScriptedInput input{W()};
};

TEST_P(PersonDrag, OnlyADragOnTheScenesPadShoots) {
    Boot(0, false);  // the bot only watches
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10));
    world.Advance(1.5);  // the banner has gone
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    ASSERT_TRUE(bullets->CheckBulletInHand()) << "the turn selects the first loaded bullet";

    const Vector2 from = AreaCentre() + GetParam().from;
    // A new player's first turn opens the shooting guide; its backdrop takes the drag.
    DragOver(from, GetParam().by);
    world.Advance(0.5);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0) << "a drag under the guide does nothing";
    ASSERT_TRUE(CloseGuide());

    DragOver(from, GetParam().by);
    world.Advance(0.5);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), GetParam().turnEnds);
    EXPECT_EQ(bullets->CheckBulletInHand(), GetParam().turnEnds == 0);
    EXPECT_EQ(bot->Stats().Shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, PersonDrag,
                         ::testing::Values(DragCase{"OnThePadPulledBackAndDown", {0, 0}, {-60, -60}, 1},
                                           DragCase{"OnTheBattlefieldAbove", {0, 400}, {-60, -60}, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PersonDrag, ThePadShootsNothingOutsideThePlayersTurn) {
    Boot(0, false);
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10));
    world.Advance(1.5);
    ASSERT_TRUE(CloseGuide()) << "a new player's first guide";
    const Vector2 from = AreaCentre();
    DragOver(from, {-60, -60});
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
    ASSERT_EQ(Guide(), nullptr) << "no guide covers the pad: only the turn check can refuse";
    DragOver(from, {-60, -60});
    world.Advance(0.3);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 1) << "no second shot in the same turn";
    EXPECT_TRUE(bullets->CheckBulletInHand());
}

}  // namespace
