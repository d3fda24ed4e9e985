// The guides in the whole game: a new player's first turn opens the shooting guide, which a finger pages and
// closes; the monster's guide holds its attack for as long as it is up, and a guide view lost any other way
// holds nothing. The guide drawn headless: set MIRELO_PLAY_SHOTS=<folder> to keep guide-first.png and
// guide-last.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/KeyInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

class GuidePlayTest : public PlayTest {
protected:
    GuideView* View() { return Guide(); }
    static bool Shown(Engine::Button* b) { return b && b->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(GuidePlayTest, ANewPlayersGuidesArePagedAndClosedByTapsAndHoldTheMonsterWhileUp) {
    Boot(1);  // every shot misses, so the monster lives to act
    bot->GuidePause = 1000;  // the test's finger closes the guides, not the bot
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 10)) << "the first turn's guide";
    GuideView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountText()->GetText(), "1/3");
    EXPECT_FALSE(Shown(view->PrevBtn()));
    EXPECT_TRUE(Shown(view->NextBtn()));
    world.Advance(2);
    EXPECT_EQ(bot->Stats().Aims, 0) << "nobody aims through the guide";

    ASSERT_TRUE(Tap(view->NextBtn()));
    EXPECT_EQ(view->CountText()->GetText(), "2/3");
    ASSERT_TRUE(Tap(view->NextBtn()));
    EXPECT_EQ(view->CountText()->GetText(), "3/3");
    EXPECT_FALSE(Shown(view->NextBtn()));
    EXPECT_TRUE(Shown(view->PrevBtn()));

    ASSERT_TRUE(Tap(view->CloseBtn()));
    EXPECT_FALSE(UIManager::Instance()->ExistGuide());
    EXPECT_EQ(View(), nullptr);

    // The shot misses, the monster's turn comes with its guide: its attack waits while the guide is up.
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 20)) << "the monster's guide";
    EXPECT_EQ(GameLogicController::CurMode(), -1) << "the enemy's turn";
    EXPECT_EQ(View()->CountText()->GetText(), "1/2");
    const float hp = CurPlayer()->CurHp;
    const int hits = Count("MonsterHitEvent");
    world.Advance(10);
    EXPECT_TRUE(UIManager::Instance()->ExistGuide());
    EXPECT_FLOAT_EQ(CurPlayer()->CurHp, hp);
    EXPECT_EQ(Count("MonsterHitEvent"), hits);

    ASSERT_TRUE(Tap(View()->CloseBtn()));
    ASSERT_TRUE(PlayUntil([&] { return Count("MonsterHitEvent") > hits; }, 10)) << "the attack lands after close";
    world.Advance(0.5);
    EXPECT_LT(CurPlayer()->CurHp, hp);
}

TEST_F(GuidePlayTest, EnterPagesTheGuideAndEscClosesItAsItsButtonsDo) {
    Boot(1);
    bot->GuidePause = 1000;
    Korvane::KeyboardShortcuts::Instance();
    Engine::ScriptedKeys keys(W());
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 10));
    GuideView* view = View();
    ASSERT_NE(view, nullptr);
    for (const char* page : {"2/3", "3/3", "3/3"}) {
        keys.Press(Engine::Key::Enter);
        world.Step(3);
        EXPECT_EQ(view->CountText()->GetText(), page) << "the last page has no next button to press";
    }
    keys.Press(Engine::Key::Escape);
    world.Step(3);
    EXPECT_FALSE(UIManager::Instance()->ExistGuide());
    EXPECT_EQ(View(), nullptr);
}

TEST_F(GuidePlayTest, AGuideViewDestroyedAnotherWayHoldsTheMonsterNoLonger) {
    Boot(1);
    Data().PlayerInfo.ReadGuide = {3001, 3003};  // only the monster's guide is still due
    ASSERT_TRUE(Data().SaveInfoToLocal());
    log.clear();
    world.Restart();
    RegisterGameComponents();
    Boot(1);
    bot->GuidePause = 1000;
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 20)) << "the monster's guide";
    const int hits = Count("MonsterHitEvent");
    world.Advance(3);
    EXPECT_EQ(Count("MonsterHitEvent"), hits);
    W().Destroy(View()->GetGameObject());
    EXPECT_FALSE(UIManager::Instance()->ExistGuide());
    ASSERT_TRUE(PlayUntil([&] { return Count("MonsterHitEvent") > hits; }, 10));
}

TEST_F(GuidePlayTest, TheBotClosesEveryGuideWithItsCloseButtonAndPlaysOn) {
    Boot(0);
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 10));
    ASSERT_TRUE(PlayUntil([&] { return bot->Stats().Shots >= 3; }, 120));
    for (int id : {3001, 3002, 3003}) {
        const auto& read = Data().PlayerInfo.ReadGuide;
        EXPECT_NE(std::find(read.begin(), read.end(), id), read.end()) << id << " shown and read";
    }
    EXPECT_FALSE(UIManager::Instance()->ExistGuide());
}

class GuideShot : public PlayTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame as it stands, keeps it when asked to, and returns the colour on the round button's face
    /// left of its arrow (24 design pixels left of its centre, 3 up).
    Engine::Color Shoot(const std::string& name, Engine::Button* probe) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        const float scale = static_cast<float>(Width) / 720.0f;
        return device->ScreenPixel(*Engine::ScriptedInput::CentreOf(probe->GetGameObject()) +
                                   Engine::Vector2{-24 * scale, 3 * scale});
    }
    // Gold (#FFC83D) where a paging button is drawn; the panel's ink is dark and blue-ish.
    static bool Gold(Engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }

    static constexpr int Width = 360, Height = 640;
};

TEST_F(GuideShot, TheFirstAndTheLastPageOfTheShootingGuide) {
    Boot(0);
    bot->GuidePause = 1000;
    ASSERT_TRUE(PlayUntil([&] { return UIManager::Instance()->ExistGuide(); }, 10));
    world.Advance(1.5);  // the banner has gone
    GuideView* view = Guide();
    ASSERT_NE(view, nullptr);
    Engine::Button* next = view->NextBtn();
    Engine::Button* prev = view->PrevBtn();
    EXPECT_TRUE(Gold(Shoot("guide-first.png", next))) << "next is drawn on the first page";
    EXPECT_FALSE(Gold(Shoot("guide-first.png", prev))) << "previous is not";
    ASSERT_TRUE(Tap(next));
    ASSERT_TRUE(Tap(next));
    ASSERT_EQ(view->CountText()->GetText(), "3/3");
    EXPECT_FALSE(Gold(Shoot("guide-last.png", next))) << "no next on the last page";
    EXPECT_TRUE(Gold(Shoot("guide-last.png", prev)));
}

}  // namespace
