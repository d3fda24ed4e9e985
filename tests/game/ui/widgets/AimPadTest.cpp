// The aiming pad in a real battle: the game scene with the bot only watching, the pad's template on the UI
// canvas. A press with a bullet in hand shows the pad under the finger; a drag and release shoots along the
// knob's direction; a release with the knob back at the centre or a pull off the ring shoots nothing; a press
// with nothing in hand shows the toast; nothing fires outside the player's turn. A new player's guides are closed
// first, as a person would. Set MIRELO_PLAY_SHOTS=<folder>
// to keep the picture of the pad while aiming (aim-pad.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/content/Template.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletMove.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/widgets/ScrollCircle.h"
#include "game/ui/widgets/ScrollSummoner.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;
using Engine::Vector2;
using Korvane::UI::ScrollCircle;
using Korvane::UI::ScrollSummoner;

class AimPadTest : public PlayTest {
protected:
    /// Boots into the first player turn, the banner gone and a bullet in hand, with the pad on the UI canvas.
    void SetUpPad() {
        Boot(0, false);
        ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 10));
        world.Advance(1.5);
        ASSERT_TRUE(CloseGuide()) << "a new player's first guide";
        ASSERT_EQ(GameLogicController::CurMode(), 1);
        bullets = ComponentProvider::BulletCenter();
        ASSERT_TRUE(bullets->CheckBulletInHand());
        Engine::GameObject* canvas = W().FindWithTag("UICanvas");
        ASSERT_NE(canvas, nullptr);
        Engine::GameObject* area = Engine::TemplateLoader::Instantiate("Prefab/UI/AimPad", canvas->GetTransform());
        ASSERT_NE(area, nullptr);
        summoner = area->GetComponent<ScrollSummoner>();
        ASSERT_NE(summoner, nullptr);
        pad = summoner->Pad();
        ASSERT_NE(pad, nullptr);
        EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy()) << "hidden until a press";
        centre = *Engine::ScriptedInput::CentreOf(area);
        for (const char* key : {"battle.startAim", "battle.endAim", "battle.afterShoot"}) ListenUi(key);
        world.Step();
    }

    void ListenUi(const std::string& key) {
        UIFrameWork::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
            key, UIFrameWork::UiEventHandler([this, key](const UIFrameWork::UiEventArgs&) -> Engine::Task<> {
                uiEvents.push_back(key);
                return Engine::Tasks::CompletedTask();
            }, "pad test " + key));
    }
    int UiCount(const std::string& key) const { return static_cast<int>(std::count(uiEvents.begin(), uiEvents.end(), key)); }

    /// Press at the area's centre, move through the points (offsets from the press, screen pixels), one frame
    /// each, and release at the last.
    void DragThrough(std::initializer_list<Vector2> offsets) {
        input.Press(centre);
        world.Step();
        for (Vector2 o : offsets) {
            input.Move(centre + o);
            world.Step();
        }
        input.Release();
        world.Step();
    }

    Engine::ScriptedInput input{W()};
    IBulletCenter* bullets = nullptr;
    ScrollSummoner* summoner = nullptr;
    ScrollCircle* pad = nullptr;
    Vector2 centre;
    std::vector<std::string> uiEvents;
};

TEST_F(AimPadTest, ADragAndReleaseShootsAlongTheKnobsDirection) {
    SetUpPad();
    Bullet* bullet = bullets->GetCurBullet();
    ASSERT_NE(bullet, nullptr);
    input.Press(centre);
    world.Step();
    ASSERT_TRUE(pad->GetGameObject()->ActiveInHierarchy()) << "the pad appears under the finger";
    EXPECT_NEAR(Engine::ScriptedInput::CentreOf(pad->GetGameObject())->x, centre.x, 0.5f);
    // Down and to the left, 50 px out of the 120 px ring: the bullet flies up and to the right.
    input.Move(centre + Vector2{-15, -20});
    world.Step();
    input.Move(centre + Vector2{-30, -40});
    world.Step();
    EXPECT_EQ(UiCount("battle.startAim"), 1);
    EXPECT_NEAR(pad->PointerDirection().x, -0.6f, 1e-4);
    EXPECT_NEAR(pad->PointerDirection().y, -0.8f, 1e-4);
    EXPECT_NEAR(pad->GetContent()->AnchoredPosition().Magnitude(), 50, 0.5f) << "the knob follows the finger";
    input.Release();
    world.Step();
    EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(summoner->Summoned());
    world.Step();
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 1);
    EXPECT_EQ(UiCount("battle.endAim"), 1);
    EXPECT_EQ(UiCount("battle.afterShoot"), 1);
    EXPECT_EQ(uiEvents.back(), "battle.afterShoot") << "the end of the aim comes before the shot";
    ASSERT_NE(bullet->Move(), nullptr);
    const Vector2 v = bullet->Move()->Velocity().Normalized();
    EXPECT_NEAR(v.x, 0.6f, 1e-3);
    EXPECT_NEAR(v.y, 0.8f, 1e-3);
}

TEST_F(AimPadTest, TheKnobStaysOnTheRingUntilTheFingerLeavesItByMoreThanTheWrapDistance) {
    SetUpPad();
    input.Press(centre);
    world.Step();
    input.Move(centre + Vector2{-100, 0});
    world.Step();
    input.Move(centre + Vector2{-130, 0});  // 10 past the 120 px rim
    world.Step();
    EXPECT_TRUE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(pad->GetContent()->AnchoredPosition().x, -120, 0.5f) << "pulled back onto the rim";
    input.Move(centre + Vector2{-140, 0});  // 20 past: given up at once
    world.Step();
    EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(pad->PointerDirection(), Vector2{});
    input.Move(centre + Vector2{-60, -20});  // back over the area: the drag is over, nothing aims again
    world.Step();
    EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy());
    input.Release();
    world.Advance(0.2);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0);
    EXPECT_EQ(UiCount("battle.afterShoot"), 0);
    EXPECT_TRUE(bullets->CheckBulletInHand());
}

struct ReleaseCase {
    const char* name;
    std::vector<Vector2> path;  ///< offsets from the press, screen pixels; the release is at the last one
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class AimPadRelease : public AimPadTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(AimPadRelease, ShootsNothing) {
    SetUpPad();
    input.Press(centre);
    world.Step();
    for (Vector2 o : GetParam().path) {
        input.Move(centre + o);
        world.Step();
    }
    input.Release();
    world.Advance(0.2);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0);
    EXPECT_EQ(UiCount("battle.afterShoot"), 0);
    EXPECT_TRUE(bullets->CheckBulletInHand());
    EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(summoner->Summoned());
}

INSTANTIATE_TEST_SUITE_P(
    Releases, AimPadRelease,
    ::testing::Values(ReleaseCase{"BackAtThePress", {{-40, -40}, {-20, -10}, {0, 0}}},
                      ReleaseCase{"WithinTheDeadZone", {{-40, -40}, {-10, -5}, {3, -4}}},
                      ReleaseCase{"OutsideTheRing", {{-60, -60}, {-110, -110}, {-140, -140}}},
                      ReleaseCase{"OutsideTheRingAndBackIn", {{-60, -60}, {-110, -110}, {-60, -60}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AimPadTest, APressWithNoBulletInHandShowsTheToastAndNoPadEvenAfterATap) {
    SetUpPad();
    // A tap with a bullet in hand summons the pad and lifts; it must not leave the pad armed.
    input.Tap(centre);
    world.Step();
    EXPECT_FALSE(summoner->Summoned());
    EXPECT_EQ(UiCount("battle.startAim"), 0);

    bullets->ClearBullet(bullets->GetCurBulletInfo()->Config.Id);
    ASSERT_FALSE(bullets->CheckBulletInHand());
    DragThrough({{-20, -20}, {-50, -60}});
    world.Advance(0.2);
    std::vector<std::string> toasts;
    for (ToastClipBehaviour* toast : ToastManager::Instance()->ActiveClips()) toasts.push_back(toast->Content()->GetText());
    EXPECT_EQ(toasts, std::vector<std::string>{"未选择子弹 无法攻击"});
    EXPECT_FALSE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(UiCount("battle.startAim"), 0);
    EXPECT_EQ(UiCount("battle.afterShoot"), 0);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 0);
}

TEST_F(AimPadTest, ABulletInHandOutsideThePlayersTurnDoesNotFire) {
    SetUpPad();
    DragThrough({{-20, -20}, {-40, -50}});
    world.Advance(0.2);
    ASSERT_EQ(Count("PlayerTurnEndEvent"), 1);
    // The shot is over and the monster acts: the roster would fire again, only the turn stops it.
    ASSERT_TRUE(PlayUntil([&] { return GameLogicController::CurMode() == -1 && !bullets->ShotPending(); }, 10));
    world.Advance(0.5);
    if (Guide()) {
        ASSERT_TRUE(CloseGuide()) << "a new player's monster guide";
    }
    ASSERT_EQ(GameLogicController::CurMode(), -1);
    // Another loaded bullet in hand, as a reload skill after a hit can leave one.
    for (BulletInfo* info : bullets->GetBulletsInBattle()) {
        bullets->SelectBullet(info->Config.Id);
        if (bullets->CheckBulletInHand()) break;
    }
    ASSERT_TRUE(bullets->CheckBulletInHand());
    DragThrough({{-20, -20}, {-40, -50}});
    world.Advance(0.2);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 1) << "no shot in the monster's turn";
    EXPECT_EQ(UiCount("battle.afterShoot"), 1);
    EXPECT_TRUE(bullets->CheckBulletInHand());
}

// The pad drawn while aiming, knob off centre, with the player's aim arrows over the battlefield.
class AimPadShot : public AimPadTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }
    static constexpr int Width = 360, Height = 640;
};

TEST_F(AimPadShot, ThePadWhileAiming) {
    SetUpPad();
    input.Press(centre);
    world.Step();
    input.Move(centre + Vector2{-20, -15});
    world.Step();
    input.Move(centre + Vector2{-36, -27});  // 45 screen px: 90 design px on this half-size screen
    world.Step();
    ASSERT_TRUE(pad->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(pad->GetContent()->AnchoredPosition().Magnitude(), 90, 1);
    auto device = Testing::RenderShot(W(), Width, Height, "aim-pad.png");
    ASSERT_NE(device, nullptr);
    input.Release();
    world.Advance(0.1);
    EXPECT_EQ(Count("PlayerTurnEndEvent"), 1);
}

}  // namespace
