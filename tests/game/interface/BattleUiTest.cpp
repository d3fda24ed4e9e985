// The battle's UI seam with nothing installed: the runs complete at once, the banner is the real one under the
// upper canvas (which it makes when the scene has none), the guides are taken from the progress store and
// logged; and an installed implementation takes every call.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/interface/BattleUi.h"
#include "game/data/DataCache.h"
#include "game/field/FlagBehaviour.h"
#include "tests/game/battle/BattleTestWorld.h"

namespace {

using Korvane::BattleUi;
using Korvane::FlagBehaviour;

class BattleUiTest : public FieldTesting::FieldTest {
protected:
    BattleUiTest() { BattleUi::Install(nullptr); }
};

TEST_F(BattleUiTest, DefaultRunsCompleteAtOnceAndNoGuideIsUp) {
    Engine::Task<void> home = BattleUi::ShowHomeUI();
    Engine::Task<void> offline = BattleUi::ShowOffline();
    EXPECT_TRUE(home.IsCompleted());
    EXPECT_TRUE(offline.IsCompleted());
    EXPECT_FALSE(home.IsFaulted());
    EXPECT_FALSE(BattleUi::ExistGuide());
}

TEST_F(BattleUiTest, DefaultBannerIsMadeOnceUnderTheUpperCanvas) {
    for (bool sceneHasCanvas : {true, false}) {
        SCOPED_TRACE(sceneHasCanvas ? "the scene's canvas" : "no canvas in the scene");
        world.Restart();
        Korvane::RegisterFieldComponents();
        Engine::GameObject* canvas = sceneHasCanvas ? MakeUpperCanvas() : nullptr;
        EXPECT_EQ(BattleUi::DefaultFlag(), nullptr);

        BattleUi::ShowFlag("Your Turn!");
        FlagBehaviour* flag = BattleUi::DefaultFlag();
        ASSERT_NE(flag, nullptr);
        Engine::Transform* parent = flag->GetTransform()->GetParent();
        ASSERT_NE(parent, nullptr);
        if (canvas) {
            EXPECT_EQ(parent->GetGameObject(), canvas);
        }
        EXPECT_EQ(parent->GetGameObject()->Tag(), "UIUpperCanvas");
        EXPECT_NE(parent->GetGameObject()->GetComponent<Engine::Canvas>(), nullptr);
        EXPECT_EQ(flag->GetText()->GetText(), "Your Turn!");
        auto* rect = dynamic_cast<Engine::RectTransform*>(flag->GetTransform());
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 260);

        world.Advance(3);
        BattleUi::ShowFlag("Enemy's Turn!");
        EXPECT_EQ(BattleUi::DefaultFlag(), flag) << "one banner for every turn";
        EXPECT_EQ(flag->GetText()->GetText(), "Enemy's Turn!");
        EXPECT_EQ(parent->ChildCount(), 1);
    }
}

TEST_F(BattleUiTest, DefaultGuideLogsTheDuePagesAndKeepsThemDueForTheGuideScreen) {
    Korvane::DataCache* cache = Korvane::DataCache::Instance();
    cache->LoadData();
    const Korvane::Config::GuideConfig* monsterGuide = nullptr;
    ASSERT_TRUE(cache->TryGetGuide(3002, monsterGuide)) << "a new player has the monster guide due";
    ASSERT_FALSE(monsterGuide->Imgs.empty());

    BattleUi::ShowGuide("monster");
    EXPECT_TRUE(world.Log().ContainsSubstring("Guide monster: " + monsterGuide->Imgs.front()));
    EXPECT_TRUE(cache->PlayerInfo.ReadGuide.empty()) << "nothing was shown, so nothing is marked read";
    EXPECT_TRUE(cache->GetMonsterGuide()) << "still due";

    world.Log().Clear();
    BattleUi::ShowGuide("monster");  // read now
    BattleUi::ShowGuide("nothing");
    EXPECT_FALSE(world.Log().ContainsSubstring("Guide "));
}

TEST_F(BattleUiTest, InstalledImplementationTakesEveryCall) {
    BattleTesting::Journal journal;
    BattleTesting::TestUi ui;
    ui.journal = &journal;
    BattleUi::Install(&ui);
    EXPECT_EQ(&BattleUi::Current(), &ui);
    Engine::Task<void> home = BattleUi::ShowHomeUI();
    EXPECT_FALSE(home.IsCompleted());
    ui.home.Release();
    world.Step();
    EXPECT_TRUE(home.IsCompleted());
    BattleUi::ShowFlag("Your Turn!");
    BattleUi::ShowGuide("player");
    EXPECT_EQ(journal, (BattleTesting::Journal{"home", "home done", "flag Your Turn!"}));
    EXPECT_EQ(ui.guides, (std::vector<std::string>{"player"}));
    EXPECT_EQ(BattleUi::DefaultFlag(), nullptr);

    BattleUi::Install(nullptr);
    EXPECT_NE(&BattleUi::Current(), &ui);
}

}  // namespace
