// The title and the home overlay on the shipped content: the home controller's run shows the title until its
// start is tapped, then the home overlay with the progress store's short numbers; the overlay follows the stage
// results (hub over a result, back home, on into battle), its buttons post their events once per press, and
// the coin rain lands on the tabs, also along a level curve.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UiHandlerSet.h"
#include "game/GameModule.h"
#include "game/data/DataCache.h"
#include "game/interface/BattleUi.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/home/ExtraDiaView.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"
#include "game/ui/screens/reforge/ReforgeView.h"
#include "game/ui/screens/title/PreView.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;
namespace UIF = Korvane::UIFrameWork;
using Engine::Vector3;

TEST(CoinRainCurve, TheControlPointBendsOffTheMiddleForEveryDirectionAndLevelEnds) {
    const struct {
        const char* name;
        Vector3 start, end;
        float dis;
    } cases[] = {
        {"level, to the right", {0, 0, 0}, {100, 0, 0}, 120},
        {"level, to the right, bending down", {-40, 300, 0}, {260, 300, 0}, -120},
        {"up and right", {0, 0, 0}, {200, 400, 0}, 120},
        {"down and right", {0, 400, 0}, {300, -100, 0}, -120},
        {"straight up", {10, 0, 0}, {12, 500, 0}, 120},
        {"up and left", {100, 0, 0}, {-200, 600, 0}, -120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 control = HomeView::GetControl(c.start, c.end, c.dis);
        ASSERT_TRUE(std::isfinite(control.x) && std::isfinite(control.y)) << control.x << ", " << control.y;
        const Vector3 mid = (c.start + c.end) * 0.5f;
        const float dx = control.x - mid.x, dy = control.y - mid.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), std::fabs(c.dis), 0.01f) << "as far off the middle as asked";
        if (c.end.x - c.start.x < 5) {
            EXPECT_FLOAT_EQ(control.x, mid.x + c.dis) << "a steep or leftward curve bends sideways";
            EXPECT_FLOAT_EQ(control.y, mid.y);
        } else {
            const float ex = c.end.x - c.start.x, ey = c.end.y - c.start.y;
            EXPECT_NEAR((dx * ex + dy * ey) / std::sqrt(ex * ex + ey * ey), 0, 0.01f) << "across the start-end line";
            EXPECT_GT(dx * c.dis + (ey == 0 ? dy * c.dis : 0), 0) << "to the side dis names";
        }
    }
}

/// The game's UI root over two screen canvases, the tables and a player whose file holds Coin 12345 loaded,
/// and the home controller's run under way (the title up).
class HomeScreen : public ::testing::Test {
protected:
    HomeScreen() {
        RegisterGameComponents();
        Data().LoadData();
        Data().PlayerInfo.Coin = 12345;
        Data().PlayerInfo.Diamond = 987;
        EXPECT_TRUE(Data().SaveInfoToLocal());
        world.Restart();  // the store reads the file afresh
        RegisterGameComponents();
        Testing::MakeScreenCanvas(W(), "UICanvas", 0);
        Testing::MakeUpperCanvas(W());
        Data().LoadData();
        UIF::UIRoot::Init();
        home = HomeRun();
        world.Step(2);
        for (const auto* key : {&UiEvents::BattleEnter, &UiEvents::RewardEnter, &UiEvents::LevelupEnter,
                                &UiEvents::ReforgeEnter})
            recorder.Register(key->Str(), UIF::UiEventHandler([this, name = key->Str()](const UIF::UiEventArgs&) {
                ++posted[name];
                return Engine::Tasks::CompletedTask();
            }, "test recorder"));
    }
    ~HomeScreen() override {
        recorder.Clear();
        UIF::UIRoot::Release();
        BattleUi::Reset();
    }

    /// The home controller's run, as the facade starts it at start-up.
    static Engine::Task<> HomeRun() {
        return UIF::UIComponentProvider::ViewControllerCenter()->GetViewController<HomeViewController>()->Show();
    }
    Engine::World& W() { return world.World(); }
    DataCache& Data() { return *DataCache::Instance(); }
    HomeViewController* Controller() { return W().FindObjectOfType<HomeViewController>(); }
    HomeView* View() { return Controller() ? Controller()->View() : nullptr; }
    PreView* Title() { return Controller() ? Controller()->Title() : nullptr; }
    /// Live views of type T, those on their way out left aside.
    template <class T>
    int Count() {
        int n = 0;
        for (T* view : W().FindObjectsOfType<T>())
            if (!view->GetGameObject()->IsDoomed()) ++n;
        return n;
    }
    static bool Shown(Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool Shown(Engine::Button* b) { return b && Shown(b->GetGameObject()); }
    /// Taps the button as a finger would, times in one frame, and lets two frames run.
    bool Tap(Engine::Button* button, int times = 1) {
        auto centre = Shown(button) ? Engine::ScriptedInput::CentreOf(button->GetGameObject()) : std::nullopt;
        if (!centre) return false;
        Engine::ScriptedInput input(W());
        for (int i = 0; i < times; ++i) input.Tap(*centre);
        world.Step(2);
        return true;
    }
    void Post(const UIF::UiEventKey<UIF::NoPayload>& key) {
        key.Raise();
        world.Step(2);
    }
    /// Taps the title's start and steps until the home overlay is up.
    HomeView* EnterHome() {
        EXPECT_TRUE(Title() && Tap(Title()->StartBtn()));
        return View();
    }

    Testing::HeadlessWorld world;
    Engine::Task<void> home;
    UIF::UiHandlerSet recorder;
    std::map<std::string, int> posted;
};

TEST_F(HomeScreen, TheTitleHoldsTheHomeRunUntilStartThenTheOverlayShowsTheStoresShortNumbersOnce) {
    ASSERT_NE(Title(), nullptr) << "the home run shows the title";
    EXPECT_FALSE(home.IsCompleted()) << "the start-up waits on the title";
    EXPECT_EQ(View(), nullptr);

    // A double tap on the title's start, and one more "home.enter" later: one overlay, the title gone.
    ASSERT_TRUE(Tap(Title()->StartBtn(), 2));
    Post(UiEvents::HomeEnter);
    EXPECT_TRUE(home.IsCompleted());
    EXPECT_FALSE(home.IsFaulted());
    EXPECT_EQ(Title(), nullptr);
    EXPECT_EQ(Count<PreView>(), 0);
    EXPECT_EQ(Count<HomeView>(), 1) << "a second home.enter made a second overlay";
    HomeView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CoinText()->GetText(), "12.3K");
    EXPECT_EQ(view->DiamondText()->GetText(), "987");
    EXPECT_EQ(view->State(), HomeView::OverlayState::Home);

    // The home run asked again (a scene's second start-up) completes at once and makes nothing new.
    Engine::Task<> again = HomeRun();
    world.Step(2);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(Count<HomeView>(), 1);
    EXPECT_EQ(Count<PreView>(), 0);
    // So does an agreement confirmed after the title was left.
    Post(UiEvents::PrincipleConfirm);
    EXPECT_EQ(Count<PreView>(), 0);

    // The tabs follow every change of the store, also while the overlay is in battle.
    ASSERT_TRUE(Tap(view->StartBtn()));
    const struct {
        int coinDelta, diamondDelta;
        const char* coin;
        const char* diamond;
    } changes[] = {{-2346, 0, "9999", "987"}, {1, 9013, "10.0K", "10.0K"}, {1240000, -10000, "1.3M", "0"}};
    for (const auto& c : changes) {
        if (c.coinDelta) {
            ASSERT_TRUE(Data().TryModifyCoin(c.coinDelta));
        }
        if (c.diamondDelta) {
            ASSERT_TRUE(Data().TryModifyDiamond(c.diamondDelta));
        }
        world.Step(2);
        EXPECT_EQ(view->CoinText()->GetText(), c.coin);
        EXPECT_EQ(view->DiamondText()->GetText(), c.diamond);
    }
}

TEST_F(HomeScreen, TheOverlayFollowsStartAndTheStageResults) {
    HomeView* view = EnterHome();
    ASSERT_NE(view, nullptr);
    struct Shows {
        bool mask, start, hub;
    };
    auto shows = [&] { return Shows{Shown(view->BgMask()), Shown(view->StartBtn()), Shown(view->ImproveHub())}; };
    const struct {
        const char* step;
        const UIF::UiEventKey<UIF::NoPayload>* event;  // nullptr: a double tap on start
        Shows after;
        int battleEnters;  // "battle.enter" posted so far
    } steps[] = {
        {"home", nullptr, {false, false, false}, 1},
        {"clear", &UiEvents::StageClearEnter, {false, false, true}, 1},
        {"continue", &UiEvents::StageClearContinue, {false, false, false}, 1},
        {"fail", &UiEvents::StageFailEnter, {false, false, true}, 1},
        {"back", &UiEvents::StageFailBack, {true, true, true}, 1},
        {"home again", nullptr, {false, false, false}, 2},
        {"fail", &UiEvents::StageFailEnter, {false, false, true}, 2},
        {"continue", &UiEvents::StageFailContinue, {false, false, false}, 2},
        {"clear", &UiEvents::StageClearEnter, {false, false, true}, 2},
        {"back", &UiEvents::StageClearBack, {true, true, true}, 2},
        {"a continue while home changes nothing", &UiEvents::StageClearContinue, {true, true, true}, 2},
    };
    EXPECT_TRUE(Shown(view->BgMask()) && Shown(view->StartBtn()) && Shown(view->ImproveHub()));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.event)
            Post(*s.event);
        else
            ASSERT_TRUE(Tap(view->StartBtn(), 2)) << "the start button is on screen";
        const Shows now = shows();
        EXPECT_EQ(now.mask, s.after.mask);
        EXPECT_EQ(now.start, s.after.start);
        EXPECT_EQ(now.hub, s.after.hub);
        EXPECT_EQ(posted["battle.enter"], s.battleEnters) << "a double tap on start acts once";
        EXPECT_TRUE(Shown(view->CoinText()->GetGameObject()) && Shown(view->DiamondText()->GetGameObject()));
    }
}

TEST_F(HomeScreen, TheHubAndTheTabsButtonsPostTheirEvents) {
    HomeView* view = EnterHome();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        Engine::Button* button;
        const char* event;
    } buttons[] = {{"add coin", view->AddCoinBtn(), "reward.enter"},
                   {"add diamond", view->AddDiamondBtn(), "reward.enter"},
                   {"reward", view->RewardBtn(), "reward.enter"},
                   {"reforge, whose screen is closed again as it covers the hub", view->ReforgeBtn(), "reforge.enter"},
                   {"level-up, last as its screen covers the hub", view->LevelupBtn(), "levelup.enter"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const std::map<std::string, int> before = posted;
        ASSERT_TRUE(Tap(b.button));
        for (const char* event : {"reward.enter", "levelup.enter", "reforge.enter", "battle.enter"})
            EXPECT_EQ(posted[event] - (before.count(event) ? before.at(event) : 0), event == std::string(b.event))
                << event;
        if (b.event == std::string("reward.enter")) {
            // The chest opens over the hub (on this device's clock, no time service being set); its close
            // gives the hub back.
            ASSERT_TRUE(world.StepUntil([&] { return Count<ExtraDiaView>() == 1; }, 120)) << "the chest opened";
            Post(UiEvents::RewardClose);
            ASSERT_TRUE(world.StepUntil([&] { return Count<ExtraDiaView>() == 0; }, 120)) << "the chest's close";
        }
        if (b.event == std::string("reforge.enter")) {
            ASSERT_EQ(Count<ReforgeView>(), 1) << "the reforge button opened the reforge screen";
            // Its first visit's guide is over it; both go, as their close buttons would do.
            Post(UiEvents::GuideClose);
            Post(UiEvents::ReforgeClose);
            ASSERT_TRUE(world.StepUntil([&] { return Count<ReforgeView>() == 0; }, 120)) << "the reforge screen's close";
        }
    }
    EXPECT_EQ(Count<LevelupView>(), 1) << "the level-up button opened the level-up screen";
}

TEST_F(HomeScreen, CoinsWonInAStageRainIntoTheirTabs) {
    HomeView* view = EnterHome();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view->StartBtn()));
    Post(UiEvents::StageFailEnter);
    EXPECT_EQ(view->RainHolder(), nullptr) << "no coins won, no rain";
    Post(UiEvents::StageFailContinue);

    ASSERT_TRUE(Data().TryModifyCoin(150));
    Post(UiEvents::StageClearEnter);
    Engine::RectTransform* holder = view->RainHolder();
    ASSERT_NE(holder, nullptr);
    const int drops = view->Flying();
    EXPECT_GE(drops, 5);
    EXPECT_LE(drops, 9);
    // Follow each drop to its last frame: coins end on the coin icon, diamonds on the diamond icon.
    std::map<Engine::Transform*, Vector3> last;
    std::map<Engine::Transform*, std::string> kind;
    for (int frame = 0; frame < 300 && view->Flying() > 0; ++frame) {
        for (Engine::Transform* drop : holder->Children()) {
            last[drop] = drop->GetPosition();
            auto* image = drop->GetGameObject()->GetComponent<Engine::Image>();
            kind[drop] = image && image->GetSprite() ? image->GetSprite()->Name() : "";
        }
        world.Step();
    }
    EXPECT_EQ(view->Flying(), 0) << "every flight ends in about 2.5 s";
    ASSERT_EQ(static_cast<int>(last.size()), drops);
    world.Step();
    EXPECT_TRUE(holder->Children().empty()) << "landed drops go";
    const Vector3 coin = view->CoinText()->GetTransform()->GetParent()->GetParent()->Find("Icon")->GetPosition();
    const Vector3 diamond = view->DiamondText()->GetTransform()->GetParent()->GetParent()->Find("Icon")->GetPosition();
    int coins = 0;
    for (const auto& [drop, at] : last) {
        const bool isCoin = kind[drop] == "coin";
        coins += isCoin;
        const Vector3 target = isCoin ? coin : diamond;
        EXPECT_NEAR(at.x, target.x, 0.5f) << kind[drop];
        EXPECT_NEAR(at.y, target.y, 0.5f) << kind[drop];
    }
    EXPECT_GE(coins, 3);
    EXPECT_LE(coins, 5);
}

}  // namespace
