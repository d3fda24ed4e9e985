// The battle's UI seam: the facade is a component found in the scene (or through a bound manager) and reads as
// absent once it is gone; with none, the null facade answers without showing anything.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Singletons.h"
#include "game/interface/BattleUi.h"
#include "tests/game/battle/BattleTestWorld.h"

namespace {

using Korvane::BattleUi;

/// A facade manager, as the game's UI manager will be.
class ManagerUi final : public Engine::SingletonComponent<ManagerUi>, public Korvane::IBattleUi {
public:
    BattleTesting::TestUi* ui = nullptr;
    Engine::Task<void> ShowHomeUI() override { co_return; }
    Engine::Task<void> ShowOffline() override { co_return; }
    void ShowFlag(const std::string& text) override { ui->flags.push_back(text); }
    void ShowGuide(const std::string& pattern) override { ui->guides.push_back(pattern); }
    bool ExistGuide() override { return true; }
};

class BattleUiTest : public FieldTesting::FieldTest {
protected:
    BattleUiTest() {
        BattleUi::Reset();
        ui.journal = &journal;
    }
    ~BattleUiTest() override {
        ui.home.Release();
        ui.offline.Release();
        world.Step();
        BattleUi::Reset();
    }
    BattleTesting::TestUiFacade* AddFacade(const std::string& name = "UiFacade") {
        auto* facade = W().CreateGameObject(name)->AddComponent<BattleTesting::TestUiFacade>();
        facade->ui = &ui;
        return facade;
    }

    BattleTesting::Journal journal;
    BattleTesting::TestUi ui;
};

TEST_F(BattleUiTest, WithoutAFacadeTheRunsCompleteAndNothingShows) {
    EXPECT_FALSE(BattleUi::HasFacade());
    Engine::Task<void> home = BattleUi::ShowHomeUI();
    Engine::Task<void> offline = BattleUi::ShowOffline();
    EXPECT_TRUE(home.IsCompleted());
    EXPECT_TRUE(offline.IsCompleted());
    EXPECT_FALSE(home.IsFaulted());
    EXPECT_FALSE(BattleUi::ExistGuide());

    const size_t objects = W().ObjectCount();
    BattleUi::ShowFlag("Your Turn!");
    BattleUi::ShowGuide("player");
    EXPECT_EQ(W().ObjectCount(), objects) << "no banner, no canvas";
    EXPECT_EQ(W().FindWithTag("UIUpperCanvas"), nullptr);
    EXPECT_TRUE(world.Log().ContainsSubstring("no UI facade; the banner \"Your Turn!\" is not shown"));
    EXPECT_TRUE(world.Log().ContainsSubstring("no UI facade; the guide \"player\" is not shown"));
}

TEST_F(BattleUiTest, AFacadeInTheSceneTakesEveryCallAndReadsAsAbsentOnceGone) {
    BattleTesting::TestUiFacade* facade = AddFacade();
    EXPECT_EQ(&BattleUi::Current(), static_cast<Korvane::IBattleUi*>(facade));
    Engine::Task<void> home = BattleUi::ShowHomeUI();
    EXPECT_FALSE(home.IsCompleted());
    ui.home.Release();
    world.Step();
    EXPECT_TRUE(home.IsCompleted());
    BattleUi::ShowFlag("Your Turn!");
    BattleUi::ShowGuide("player");
    EXPECT_EQ(journal, (BattleTesting::Journal{"home", "home done", "flag Your Turn!"}));
    EXPECT_EQ(ui.guides, (std::vector<std::string>{"player"}));

    // Destroyed: it still answers until the frame's end, then the seam falls back to the null facade, which
    // a cached pointer would not (it would call into freed memory).
    W().Destroy(facade->GetGameObject());
    BattleUi::ShowFlag("Enemy's Turn!");
    EXPECT_EQ(ui.flags.back(), "Enemy's Turn!");
    world.Step();
    EXPECT_FALSE(BattleUi::HasFacade());
    BattleUi::ShowFlag("Your Turn!");
    EXPECT_EQ(ui.flags.size(), 2u);
    EXPECT_TRUE(BattleUi::ShowOffline().IsCompleted());

    // A facade made later is found.
    BattleTesting::TestUiFacade* next = AddFacade("NextFacade");
    EXPECT_EQ(&BattleUi::Current(), static_cast<Korvane::IBattleUi*>(next));
    BattleUi::ShowFlag("Your Turn!");
    EXPECT_EQ(ui.flags.size(), 3u);
}

TEST_F(BattleUiTest, ABoundManagerStandsInWhenTheSceneHasNoFacade) {
    BattleUi::BindManager<ManagerUi>();
    Korvane::IBattleUi& found = BattleUi::Current();
    ManagerUi* manager = ManagerUi::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&found, static_cast<Korvane::IBattleUi*>(manager));
    manager->ui = &ui;
    BattleUi::ShowFlag("Your Turn!");
    EXPECT_EQ(ui.flags, (std::vector<std::string>{"Your Turn!"}));
    EXPECT_TRUE(BattleUi::ExistGuide());

    W().Destroy(manager->GetGameObject());
    world.Step();
    // The manager's singleton yields nothing once destroyed: the null facade answers.
    EXPECT_FALSE(BattleUi::HasFacade());
    EXPECT_FALSE(BattleUi::ExistGuide());
}

}  // namespace
