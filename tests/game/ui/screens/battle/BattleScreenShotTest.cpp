// The battle screen drawn headless: a new player's first turn (stage 1, its progress points, ten CP points, the
// bullet buttons with the first selected, the information panel), then the first button used after its shot.
// Set MIRELO_PLAY_SHOTS=<folder> to keep battle-first.png and battle-used.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/screens/result/StageClearView.h"
#include "tests/support/Shots.h"
#include "tests/game/ui/screens/battle/BattleScreenTestWorld.h"

namespace {

using namespace BattleScreenTesting;
using Engine::Vector2;
namespace UiEvents = Korvane::UiEvents;

class BattleScreenShot : public BattleScreenTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame, keeps it when asked to, and returns the colour at a design offset from the object's
    /// centre.
    Engine::Color Shoot(const std::string& name, const Engine::GameObject* probe, Vector2 offset) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        const float scale = static_cast<float>(Width) / 720.0f;
        return device->ScreenPixel(*Engine::ScriptedInput::CentreOf(probe) + offset * scale);
    }
    static bool Gold(Engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
    static bool Dark(Engine::Color c) { return c.r < 0.45f && c.g < 0.45f && c.b < 0.5f; }

    static constexpr int Width = 360, Height = 640;
};

TEST_F(BattleScreenShot, ANewPlayersFirstTurnAndAUsedButton) {
    Korvane::BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    PostBattle<Korvane::PlayerTurnAvailableEvent>();
    world.Advance(1);  // the information panel has swung in
    ASSERT_GE(view->Bullets().size(), 2u);
    Korvane::BulletItemBehaviour* first = view->Bullets()[0].Get();
    ASSERT_TRUE(view->BulletInfoPanel()->ActiveInHierarchy());
    // The selected ring is drawn round the first button's top edge; the second button has none.
    EXPECT_TRUE(Gold(Shoot("battle-first.png", first->GetGameObject(), {0, 64}))) << "the first button's ring";
    EXPECT_FALSE(Gold(Shoot("battle-first.png", view->Bullets()[1]->GetGameObject(), {0, 64})));

    Post(UiEvents::BattleAfterShoot);  // the shot's other bullets are still on their way: the turn goes on
    ASSERT_TRUE(first->IsUsed());
    EXPECT_TRUE(Dark(Shoot("battle-used.png", first->GetGameObject(), {-30, -30}))) << "the used mask darkens it";
    EXPECT_FALSE(Dark(Shoot("battle-used.png", view->Bullets()[1]->GetGameObject(), {-30, -30})));
}

// The stage clear screen with the unlocked bullet's row and without it (stage-clear.png, stage-clear-no-bullet.png):
// the panel closes up round the buttons, whose gold face is drawn either way.
TEST_F(BattleScreenShot, TheClearScreenWithAndWithoutABulletReward) {
    ASSERT_NE(Open(), nullptr);
    Post(UiEvents::BattleEnter);
    Post(UiEvents::StageClearEnter);
    Korvane::StageClearView* clear = controller->ClearView();
    ASSERT_NE(clear, nullptr);
    const Engine::GameObject* cont = clear->ContinueBtn()->GetGameObject();
    for (bool bullet : {true, false}) {
        clear->SetContent(3, 40, bullet ? Korvane::UIResourceCache::GetBulletIcon(Data().BulletConfigs[1].Icon) : nullptr);
        world.Advance(1);
        EXPECT_TRUE(Gold(Shoot(bullet ? "stage-clear.png" : "stage-clear-no-bullet.png", cont, {-60, 0}))) << bullet;
    }
}

}  // namespace
