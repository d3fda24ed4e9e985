// The home overlay's improve hub over a stage result in the whole game: a finger reaches the hub's buttons over
// the result, while the rest of the battle screen under the result stays out of reach; continue puts the
// overlay back under the battle's popups. Set MIRELO_PLAY_SHOTS=<folder> to keep home-hub-over-clear.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "game/ui/widgets/ScrollCircle.h"
#include "game/ui/widgets/ScrollSummoner.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

bool Under(const Engine::GameObject* go, const Engine::GameObject* root) {
    for (const Engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == root) return true;
    return false;
}

template <class T>
T* Live(Engine::World& world) {
    T* view = world.FindObjectOfType<T>();
    return view && !view->GetGameObject()->IsDoomed() ? view : nullptr;
}

TEST_F(PlayTest, OverAStageClearTheHubTakesTapsAndTheBattleScreenUnderTheResultTakesNone) {
    Boot(0);
    bot->ResultPause = 100000;  // the test's finger is at the result, not the bot's
    ASSERT_TRUE(PlayUntil([&] { return Count("stageClear.enter") >= 1; }, 600)) << "no stage clear";
    world.Step(2);
    HomeView* home = Live<HomeView>(W());
    StageClearView* clear = Live<StageClearView>(W());
    BattleView* battle = Live<BattleView>(W());
    ASSERT_TRUE(home && clear && battle);
    ASSERT_EQ(home->State(), HomeView::OverlayState::Gap);
    EXPECT_TRUE(home->OverResult());
    Engine::EventSystem* events = Engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    auto top = [&](const Engine::GameObject* go) -> Engine::GameObject* {
        const auto centre = go ? Engine::ScriptedInput::CentreOf(go) : std::nullopt;
        return centre ? events->RaycastTop(*centre) : nullptr;
    };

    // What a finger finds: the hub's buttons and the result's own over everything, and under the result the
    // battle screen's bullets, reload and aiming pad only reach the result's backdrop.
    // (the hub is drawn over part of the battle interface, so a finger there meets the hub instead).
    struct Case {
        std::string what;
        Engine::GameObject* target;
        bool reachable;  // the tap lands on the target (or under it); else on the result or the hub, never the battle
    };
    std::vector<Case> cases = {
        {"level-up", home->LevelupBtn()->GetGameObject(), true},
        {"reforge", home->ReforgeBtn()->GetGameObject(), true},
        {"reward", home->RewardBtn()->GetGameObject(), true},
        {"continue", clear->ContinueBtn()->GetGameObject(), true},
        {"back", clear->BackBtn()->GetGameObject(), true},
        {"reload", battle->ResetBtn()->GetGameObject(), false},
    };
    auto* pad = W().FindObjectOfType<UI::ScrollSummoner>();
    if (pad) cases.push_back({"pad", pad->GetGameObject(), false});
    for (const auto& item : battle->Bullets())
        if (BulletItemBehaviour* b = item.Get()) cases.push_back({"bullet button", b->GetGameObject(), false});
    ASSERT_GT(cases.size(), 7u) << "the battle screen has bullet buttons and a pad";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject* hit = top(c.target);
        ASSERT_NE(hit, nullptr);
        if (c.reachable) {
            EXPECT_TRUE(Under(hit, c.target)) << "the tap lands on " << hit->Name();
        } else {
            EXPECT_TRUE(Under(hit, clear->GetGameObject()) || Under(hit, home->ImproveHub()))
                << "the tap lands on " << hit->Name();
            EXPECT_FALSE(Under(hit, battle->GetGameObject()) || (pad && Under(hit, pad->GetGameObject())));
        }
    }

    if (const char* dir = std::getenv("MIRELO_PLAY_SHOTS")) {
        // A small picture: the screen at half the design size for one frame's layout, then back.
        Engine::Screen::SetSize(360, 640);
        world.Step(1);
        auto device = Engine::RenderDevice::CreateOffscreen(360, 640);
        ASSERT_NE(device, nullptr);
        Engine::SceneRenderer::Render(W(), *device);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(device->SavePng((std::filesystem::path(dir) / "home-hub-over-clear.png").string()));
        Engine::Screen::Reset();
        world.Step(1);
    }

    // A tap on 升级 opens the level-up screen over the result; its close goes back to the result, hub still up.
    const bool inHand = ComponentProvider::BulletCenter()->CheckBulletInHand();
    ASSERT_TRUE(Tap(home->LevelupBtn()));
    ASSERT_TRUE(PlayUntil([&] { return Live<LevelupView>(W()) != nullptr; }, 2)) << "升级 over the result did nothing";
    LevelupView* levelup = Live<LevelupView>(W());
    ASSERT_TRUE(PlayUntil([&] { return !UIManager::Instance()->ExistGuide(); }, 5)) << "the first visit's guide";
    // A finger on the reload under the result and the level-up screen reaches neither the reload nor a bullet.
    if (const auto resetAt = Engine::ScriptedInput::CentreOf(battle->ResetBtn()->GetGameObject())) {
        Engine::ScriptedInput(W()).Tap(*resetAt);
        world.Step(2);
    }
    auto* close = levelup->CloseBtn();
    ASSERT_NE(close, nullptr);
    const auto closeAt = Engine::ScriptedInput::CentreOf(close->GetGameObject());
    ASSERT_TRUE(closeAt.has_value());
    Engine::ScriptedInput(W()).Tap(*closeAt);
    ASSERT_TRUE(PlayUntil([&] { return Live<LevelupView>(W()) == nullptr; }, 2)) << "the level-up screen stays";
    EXPECT_TRUE(Live<StageClearView>(W()) != nullptr);
    EXPECT_EQ(home->State(), HomeView::OverlayState::Gap);
    EXPECT_EQ(ComponentProvider::BulletCenter()->CheckBulletInHand(), inHand) << "a tap reached the battle screen";
    EXPECT_EQ(bot->Stats().Reloads, 0);

    // Continue: the result goes, the overlay is back on its own canvas in the battle state.
    ASSERT_TRUE(Tap(clear->ContinueBtn()));
    ASSERT_TRUE(PlayUntil([&] { return Count("stageClear.continue") >= 1; }, 2));
    world.Step(2);
    EXPECT_EQ(home->State(), HomeView::OverlayState::Battle);
    EXPECT_FALSE(home->OverResult());
    EXPECT_EQ(home->GetTransform()->GetParent()->GetGameObject(), UIManager::UICanvas());
}

}  // namespace
